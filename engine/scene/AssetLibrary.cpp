// Materials and textures of the run, from assets/materials.json:
//   {"textures": {"Grass": "gen:grass", "Logo": "textures/logo.png"},
//    "materials": {"TruckMat": {"color": [1, 1, 1], "texture": "TruckRed", "shader": "lit"}}}
#include "engine/scene/AssetLibrary.h"

#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace lh {

void AssetLibrary::clear() {
    materials_.clear();
    textures_.clear();
}

bool AssetLibrary::load(const std::filesystem::path& assetsDir, Log& log) {
    clear();
    dir_ = assetsDir;
    auto file = assetsDir / "materials.json";
    std::ifstream in(file);
    if (!in) {
        log.error("assets: " + file.string() + ": cannot open the asset list");
        return false;
    }
    auto doc = nlohmann::json::parse(in, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        log.error("assets: " + file.string() + ": malformed JSON");
        return false;
    }
    bool ok = true;
    if (doc.contains("textures") && doc["textures"].is_object()) {
        for (auto& [name, src] : doc["textures"].items()) {
            if (!src.is_string()) {
                log.error("assets: " + file.string() + ": texture \"" + name + "\": expected a source string");
                ok = false;
                continue;
            }
            textures_[name] = std::make_shared<Texture>(Texture{name, src.get<std::string>()});
        }
    }
    if (doc.contains("materials") && doc["materials"].is_object()) {
        for (auto& [name, spec] : doc["materials"].items()) {
            auto m = std::make_shared<Material>(name);
            if (!spec.is_object()) {
                log.error("assets: " + file.string() + ": material \"" + name + "\": expected an object");
                ok = false;
                continue;
            }
            if (spec.contains("color")) {
                auto& c = spec["color"];
                if (c.is_array() && (c.size() == 3 || c.size() == 4)) {
                    m->color = {c[0].get<float>(), c[1].get<float>(), c[2].get<float>(), c.size() == 4 ? c[3].get<float>() : 1.0f};
                } else {
                    log.error("assets: " + file.string() + ": material \"" + name + "\": color: expected 3 or 4 numbers");
                    ok = false;
                }
            }
            if (spec.contains("shader") && spec["shader"].is_string()) m->shader = spec["shader"].get<std::string>();
            if (spec.contains("texture") && !spec["texture"].is_null()) {
                auto t = spec["texture"].is_string() ? texture(spec["texture"].get<std::string>()) : nullptr;
                if (!t) {
                    log.error("assets: " + file.string() + ": material \"" + name + "\": texture: no texture named " + spec["texture"].dump());
                    ok = false;
                } else {
                    m->setMainTexture(t);
                }
            }
            materials_[name] = m;
        }
    }
    return ok;
}

std::shared_ptr<Material> AssetLibrary::material(const std::string& name) const {
    auto it = materials_.find(name);
    return it == materials_.end() ? nullptr : it->second;
}

std::shared_ptr<Texture> AssetLibrary::texture(const std::string& name) const {
    auto it = textures_.find(name);
    return it == textures_.end() ? nullptr : it->second;
}

}  // namespace lh
