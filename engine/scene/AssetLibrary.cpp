// SPDX-License-Identifier: MIT
// Materials and textures of the run, from assets/materials.json:
//   {"textures": {"Grass": "gen:grass", "Logo": "textures/logo.png"},
//    "materials": {"TruckMat": {"color": [1, 1, 1], "texture": "TruckRed", "shader": "lit"},
//                  "SkyNight": {"shader": "sky", "sky": "night", "color": [0.04, 0.06, 0.16]}}}
// A key the reader does not know, or a value of the wrong type, is one error line naming the
// material and field; the rest of the file still loads.
#include "engine/scene/AssetLibrary.h"

#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/data/JsonChecks.h"

namespace lh {

// Reads the asset list into two tables, textures and materials by name, and answers lookups from
// them. load empties the tables, fills the textures and then the materials, which find their
// textures through the same lookup that outside callers use. Errors in single entries are logged
// and make load return false, but do not stop it.
void AssetLibrary::clear() {
    materials_.clear();
    textures_.clear();
}

// True only when no error was logged. False can mean an empty library (the file did not open or
// parse) or one that lacks just the faulty parts, so the log has to tell which.
bool AssetLibrary::load(const std::filesystem::path& assetsDir, Log& log) {
    clear();
    dir_ = assetsDir;
    auto file = assetsDir / "materials.json";
    std::ifstream in(file);
    if (!in) {
        log.error("assets: " + file.string() + ": cannot open the asset list");
        return false;
    }
    // The last argument turns exceptions off: malformed text gives a discarded value, which the
    // next line tests.
    auto doc = nlohmann::json::parse(in, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        log.error("assets: " + file.string() + ": malformed JSON");
        return false;
    }
    bool ok = true;
    const std::string where = "assets: " + file.string() + ": ";
    if (auto bad = checkKeys(doc, {"textures", "materials"})) {
        log.error(where + *bad);
        ok = false;
    }
    // A section of the wrong type is reported here and then skipped by the is_object tests below;
    // a section that is absent is no error.
    for (const char* section : {"textures", "materials"}) {
        if (doc.contains(section) && !doc[section].is_object()) {
            log.error(where + section + ": expected an object of names");
            ok = false;
        }
    }
    // Textures have to be loaded before materials: a material looks its texture up in textures_,
    // and in the other order every named texture would be reported as unknown.
    if (doc.contains("textures") && doc["textures"].is_object()) {
        for (auto& [name, src] : doc["textures"].items()) {
            if (!src.is_string()) {
                log.error(where + "texture \"" + name + "\": expected a source string");
                ok = false;
                continue;
            }
            // Takes just the name and the source string; this loop does not check that the source
            // exists.
            textures_[name] = std::make_shared<Texture>(Texture{name, src.get<std::string>()});
        }
    }
    if (doc.contains("materials") && doc["materials"].is_object()) {
        for (auto& [name, spec] : doc["materials"].items()) {
            const std::string at = where + "material \"" + name + "\": ";
            if (!spec.is_object()) {
                log.error(at + "expected an object");
                ok = false;
                continue;
            }
            // Starts from the defaults, and each field below is assigned only once its value has
            // passed, so a bad value costs that field alone.
            auto m = std::make_shared<Material>(name);
            if (auto bad = checkKeys(spec, {"color", "texture", "shader", "sky", "gloss", "retro"})) {
                log.error(at + *bad);
                ok = false;
            }
            if (spec.contains("color")) {
                // Starting from 1 gives a colour of three numbers a fourth component of 1: [0.04,
                // 0.06, 0.16] becomes 0.04, 0.06, 0.16, 1.
                float c[4] = {1, 1, 1, 1};
                if (readFloats(spec["color"], 3, 4, c)) {
                    m->color = {c[0], c[1], c[2], c[3]};
                } else {
                    log.error(at + "color: expected 3 or 4 numbers");
                    ok = false;
                }
            }
            if (spec.contains("shader")) {
                const auto& sh = spec["shader"];
                // The match is exact, so "Lit" is refused and the material keeps its default
                // shader.
                if (sh.is_string() && (sh == "lit" || sh == "unlit" || sh == "sky" || sh == "water")) {
                    m->shader = sh.get<std::string>();
                } else {
                    log.error(at + "shader: expected \"lit\", \"unlit\", \"sky\" or \"water\"");
                    ok = false;
                }
            }
            if (spec.contains("gloss")) {
                const auto& g = spec["gloss"];
                // The type test comes first because get<float> throws on a value such as a string.
                // Both ends are allowed: 0 and 1 pass, 1.5 is an error.
                if (g.is_number() && g.get<float>() >= 0 && g.get<float>() <= 1) {
                    m->gloss = g.get<float>();
                } else {
                    log.error(at + "gloss: expected a number from 0 to 1");
                    ok = false;
                }
            }
            if (spec.contains("retro")) {
                const auto& g = spec["retro"];
                if (g.is_number() && g.get<float>() >= 0 && g.get<float>() <= 1) {
                    m->retro = g.get<float>();
                } else {
                    log.error(at + "retro: expected a number from 0 to 1");
                    ok = false;
                }
            }
            if (spec.contains("sky")) {
                const auto& sky = spec["sky"];
                // A value that is not a string becomes an empty optional, so it ends in the same
                // error as an unknown name.
                const auto kind = sky.is_string() ? gfx::skyKindNamed(sky.get<std::string>()) : std::nullopt;
                if (kind) {
                    m->sky = *kind;
                } else {
                    log.error(at + "sky: expected \"day\", \"evening\" or \"night\"");
                    ok = false;
                }
            }
            // An explicit null means no texture, the same as leaving the key out.
            if (spec.contains("texture") && !spec["texture"].is_null()) {
                auto t = spec["texture"].is_string() ? texture(spec["texture"].get<std::string>()) : nullptr;
                if (!t) {
                    // dump writes the value as JSON, so the message can show a name in quotes as
                    // well as a value of the wrong type, such as 5.
                    log.error(at + "texture: no texture named " + spec["texture"].dump());
                    ok = false;
                } else {
                    m->setMainTexture(t);
                }
            }
            // Stored even when some of its fields were refused, so scenes that name this material
            // still find it.
            materials_[name] = m;
        }
    }
    return ok;
}

// Null for an unknown name, which the caller has to report. The result shares ownership, so a
// material in use survives a later clear or load.
std::shared_ptr<Material> AssetLibrary::material(const std::string& name) const {
    auto it = materials_.find(name);
    return it == materials_.end() ? nullptr : it->second;
}

// Matches the exact name and gives null when there is none; load also calls it, once textures_ is
// filled.
std::shared_ptr<Texture> AssetLibrary::texture(const std::string& name) const {
    auto it = textures_.find(name);
    return it == textures_.end() ? nullptr : it->second;
}

}  // namespace lh
