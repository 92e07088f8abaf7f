#include "engine/scene/SceneSections.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Math.h"
#include "engine/core/Scene.h"
#include "engine/scene/AssetLibrary.h"
#include "engine/scene/RenderSettings.h"
#include "engine/scene/TerrainData.h"
#include "engine/scene/TerrainHeights.h"

namespace lh {

namespace {

using nlohmann::json;
using Error = std::optional<std::string>;

Error readRender(Engine& engine, Scene& scene, const json& r) {
    if (!r.is_object()) return "\"render\": expected an object";
    RenderSettings& rs = renderSettings(scene);
    if (r.contains("ambient")) {
        if (!r["ambient"].is_number()) return "render.ambient: expected a number";
        rs.ambientIntensity = r["ambient"].get<float>();
    }
    if (r.contains("sky") && !r["sky"].is_null()) {
        auto m = r["sky"].is_string() ? engine.assets().material(r["sky"].get<std::string>()) : nullptr;
        if (!m) return "render.sky: no material named " + r["sky"].dump();
        rs.skybox = m;
    }
    if (r.contains("fog")) rs.fog = r["fog"].is_boolean() && r["fog"].get<bool>();
    if (r.contains("fogDensity") && r["fogDensity"].is_number()) rs.fogDensity = r["fogDensity"].get<float>();
    if (r.contains("fogColor") && r["fogColor"].is_array() && r["fogColor"].size() == 3) {
        auto& c = r["fogColor"];
        rs.fogColor = {c[0].get<float>(), c[1].get<float>(), c[2].get<float>(), 1};
    }
    return std::nullopt;
}

Error readTerrainData(Engine& engine, Scene& scene, const json& all) {
    if (!all.is_object()) return "\"terrainData\": expected an object";
    for (auto& [name, spec] : all.items()) {
        auto td = std::make_shared<TerrainData>();
        td->name = name;
        std::string where = "terrainData \"" + name + "\": ";
        if (spec.contains("size")) {
            auto& s = spec["size"];
            if (!s.is_array() || s.size() != 3) return where + "size: expected an array of three numbers";
            td->size = {s[0].get<float>(), s[1].get<float>(), s[2].get<float>()};
        }
        td->resolution = spec.value("resolution", 65);
        if (td->resolution < 2 || td->resolution > 1025) return where + "resolution: expected 2 to 1025";
        std::string gen = spec.value("heights", std::string("flat"));
        if (!generateHeights(*td, gen, spec.value("amplitude", 0.1f), spec.value("seed", 1)))
            return where + "heights: unknown generator \"" + gen + "\" (flat, hills)";
        if (spec.contains("layers")) {
            if (!spec["layers"].is_array()) return where + "layers: expected an array of texture names";
            std::vector<TerrainLayer> layers;
            for (auto& l : spec["layers"]) {
                auto t = l.is_string() ? engine.assets().texture(l.get<std::string>()) : nullptr;
                if (!t) return where + "layers: no texture named " + l.dump();
                layers.push_back(TerrainLayer{t});
            }
            td->setLayers(std::move(layers));
        }
        sceneTerrainData(scene)[name] = td;
    }
    return std::nullopt;
}

}  // namespace

void registerSceneSections(Engine& engine) {
    ComponentRegistry& r = engine.registry();
    r.addSection({"render", [&engine](Scene& s, const json& j) { return readRender(engine, s, j); }});
    r.addSection({"terrainData", [&engine](Scene& s, const json& j) { return readTerrainData(engine, s, j); }});
}

}  // namespace lh
