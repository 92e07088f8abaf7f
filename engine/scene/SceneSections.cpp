// SPDX-License-Identifier: MIT
#include "engine/scene/SceneSections.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/data/JsonChecks.h"
#include "engine/scene/AssetLibrary.h"
#include "engine/scene/RenderSettings.h"
#include "engine/scene/TerrainData.h"
#include "engine/scene/TerrainHeights.h"

namespace lh {

namespace {

using nlohmann::json;
using Error = std::optional<std::string>;

// Reads the "render" and "terrainData" sections of a scene file into data kept on the scene.
// registerSceneSections hands the registry one reader for each section; a reader returns nothing
// on success or the message of the first error, where it stops. Both check a section's keys
// against these lists before reading values, so a new key has to be added here as well as to its
// reader.
const std::vector<std::string> kRenderKeys = {"ambient", "sky", "fog", "fogDensity", "fogColor"};
const std::vector<std::string> kTerrainKeys = {"size", "resolution", "heights", "amplitude", "seed", "layers"};

// A number that fits a float, for the plain numeric keys of both sections.
bool readFloat(const json& v, float& out) { return readFloats(json::array({v}), 1, 1, &out); }

// Settings are written as they are read, so an error at "fogColor" leaves the keys before it
// applied. A key that is left out keeps the value the scene already has.
Error readRender(Engine& engine, Scene& scene, const json& r) {
    if (!r.is_object()) return "\"render\": expected an object";
    if (auto e = checkKeys(r, kRenderKeys, "render.")) return e;
    RenderSettings& rs = renderSettings(scene);
    if (r.contains("ambient") && !readFloat(r["ambient"], rs.ambientIntensity))
        return "render.ambient: expected a number";
    // A null sky counts as left out: the present skybox stays.
    if (r.contains("sky") && !r["sky"].is_null()) {
        auto m = r["sky"].is_string() ? engine.assets().material(r["sky"].get<std::string>()) : nullptr;
        if (!m) return "render.sky: no material named " + r["sky"].dump();
        rs.skybox = m;
    }
    if (r.contains("fog")) {
        if (!r["fog"].is_boolean()) return "render.fog: expected true or false";
        rs.fog = r["fog"].get<bool>();
    }
    if (r.contains("fogDensity") && !readFloat(r["fogDensity"], rs.fogDensity))
        return "render.fogDensity: expected a number";
    if (r.contains("fogColor")) {
        // Read into a temporary so that fogColor changes only when all three numbers are good;
        // alpha is fixed at 1.
        float c[3];
        if (!readFloats(r["fogColor"], 3, 3, c)) return "render.fogColor: expected an array of three numbers";
        rs.fogColor = {c[0], c[1], c[2], 1};
    }
    return std::nullopt;
}

// Builds each entry as a fresh TerrainData and stops at the first bad one, which is dropped while
// the entries before it stay registered.
Error readTerrainData(Engine& engine, Scene& scene, const json& all) {
    if (!all.is_object()) return "\"terrainData\": expected an object";
    for (auto& [name, spec] : all.items()) {
        std::string where = "terrainData \"" + name + "\": ";
        if (!spec.is_object()) return where + "expected an object";
        if (auto e = checkKeys(spec, kTerrainKeys)) return where + *e;
        auto td = std::make_shared<TerrainData>();
        td->name = name;
        if (spec.contains("size")) {
            float s[3];
            if (!readFloats(spec["size"], 3, 3, s)) return where + "size: expected an array of three numbers";
            td->size = {s[0], s[1], s[2]};
        }
        long long resolution = 65, seed = 1;
        // The lower bound of 2 matters: the height formula divides by resolution - 1. This must be
        // settled before generateHeights, which sizes the grid from it.
        if (spec.contains("resolution"))
            if (auto e = readInteger(spec["resolution"], 2, 1025, resolution)) return where + "resolution: " + *e;
        td->resolution = static_cast<int>(resolution);
        if (spec.contains("seed"))
            if (auto e =
                    readInteger(spec["seed"], std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), seed))
                return where + "seed: " + *e;
        float amplitude = 0.1f;
        if (spec.contains("amplitude") && !readFloat(spec["amplitude"], amplitude))
            return where + "amplitude: expected a number";
        // json's value() throws when the key holds another type, so this check has to come before
        // it.
        if (spec.contains("heights") && !spec["heights"].is_string())
            return where + "heights: expected a generator name (flat, hills)";
        std::string gen = spec.value("heights", std::string("flat"));
        if (!generateHeights(*td, gen, amplitude, static_cast<int>(seed)))
            return where + "heights: unknown generator \"" + gen + "\" (flat, hills)";
        if (spec.contains("layers")) {
            if (!spec["layers"].is_array()) return where + "layers: expected an array of texture names";
            std::vector<TerrainLayer> layers;
            // Layers are gathered apart and set once, so layersVersion goes up by one however many
            // there are.
            for (auto& l : spec["layers"]) {
                auto t = l.is_string() ? engine.assets().texture(l.get<std::string>()) : nullptr;
                if (!t) return where + "layers: no texture named " + l.dump();
                layers.push_back(TerrainLayer{t});
            }
            td->setLayers(std::move(layers));
        }
        // A name already present is pointed at the new data; tiles holding the old data keep it.
        sceneTerrainData(scene)[name] = td;
    }
    return std::nullopt;
}

}  // namespace

// Both lambdas hold the engine by reference, so they must not be called after it is destroyed.
void registerSceneSections(Engine& engine) {
    ComponentRegistry& r = engine.registry();
    r.addSection({"render", [&engine](Scene& s, const json& j) { return readRender(engine, s, j); }});
    r.addSection({"terrainData", [&engine](Scene& s, const json& j) { return readTerrainData(engine, s, j); }});
}

}  // namespace lh
