// SPDX-License-Identifier: MIT
// Scene files: objects with transforms and components, prefab includes, and the sections the
// layers above register (render settings, terrain data). Objects are made first and fields filled second, so references
// may point forward.
#include "engine/data/SceneLoader.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/data/JsonChecks.h"
#include "engine/data/LoadContext.h"

namespace lh {

namespace {

using nlohmann::json;

// The keys an object description may have, in a scene file or a prefab.
const std::vector<std::string> kObjectKeys = {"name",  "tag",        "active",   "position", "rotation",
                                              "scale", "components", "children", "include"};

struct PendingComponent {
    Component* component;
    const json* spec;
    std::string objectPath;
    std::string prefab;  // the prefab the entry came from; empty for the scene file itself
};

// Where the keys of one object description came from: the scene file, or a prefab it includes.
// The scene's entry that includes a prefab keeps its own keys there, since they override the prefab's.
struct Origin {
    std::string prefab;           // empty: the scene file
    const json* entry = nullptr;  // the including entry, for the prefab's root object only
    std::string of(const std::string& key) const { return entry && entry->contains(key) ? std::string() : prefab; }
};

std::string stringOr(const json& o, const char* key, const std::string& fallback) {
    auto it = o.find(key);
    return it != o.end() && it->is_string() ? it->get<std::string>() : fallback;
}

class Loader {
public:
    Loader(Engine& engine, std::string file) : engine_(engine), file_(std::move(file)) {}

    SceneLoadResult run(const std::string& text, int buildIndex) {
        SceneLoadResult r;
        json doc = json::parse(text, nullptr, false);
        if (doc.is_discarded()) return fail("malformed JSON");
        if (!doc.is_object()) return fail("expected a JSON object with \"objects\"");
        std::vector<std::string> topKeys = {"name", "objects"};
        for (auto& section : engine_.registry().sections()) topKeys.push_back(section.name);
        if (auto e = checkKeys(doc, topKeys)) return fail(*e);
        if (doc.contains("name") && !doc["name"].is_string()) return fail("name: expected a string");
        std::string name = stringOr(doc, "name", "scene");
        scene_ = std::make_unique<Scene>(engine_, buildIndex, name);
        // Sections of the layers above ("render", "terrainData"), read before the objects use them.
        for (auto& section : engine_.registry().sections()) {
            if (!doc.contains(section.name)) continue;
            if (auto e = section.read(*scene_, doc[section.name])) return fail(*e);
        }
        if (doc.contains("objects")) {
            if (!doc["objects"].is_array()) return fail("\"objects\": expected an array");
            for (auto& o : doc["objects"])
                if (!makeObject(o, nullptr, "", "")) return fail(error_);
        }
        for (auto& p : pending_)
            if (!fillFields(p)) return fail(error_);
        r.scene = std::move(scene_);
        return r;
    }

private:
    SceneLoadResult fail(const std::string& why) {
        SceneLoadResult r;
        r.error = file_ + ": " + why;
        // The half-built scene never went live: its objects are dropped without callbacks.
        scene_.reset();
        return r;
    }

    // `prefab` names the included file the faulty key came from, as the scene wrote it.
    bool error(const std::string& objectPath, const std::string& prefab, const std::string& what) {
        error_ = "object \"" + objectPath + "\"" + (prefab.empty() ? "" : " (from " + prefab + ")") + ": " + what;
        return false;
    }

    static bool readVec3(const json& o, const char* key, Vec3& out) {
        if (!o.contains(key)) return true;
        float v[3];
        if (!readFloats(o[key], 3, 3, v)) return false;
        out = {v[0], v[1], v[2]};
        return true;
    }

    // Include targets are named relative to the assets folder and stay inside it.
    static bool insideAssets(const std::string& inc) {
        const std::filesystem::path p(inc);
        if (p.empty() || p.has_root_path()) return false;
        const std::filesystem::path normal = p.lexically_normal();
        return normal.empty() || *normal.begin() != "..";
    }

    // Prefab files hold one object; the scene entry's own keys override the prefab's.
    bool resolveInclude(const json& spec, json& merged, const std::string& path, const std::string& prefab) {
        std::string inc = spec["include"].get<std::string>();
        if (inc.empty()) return error(path, prefab, "include: expected a file name");
        if (!insideAssets(inc))
            return error(path, prefab, "include: \"" + inc + "\" must stay inside the assets folder");
        std::ifstream in(engine_.config().assetsDir / inc);
        if (!in) return error(path, prefab, "include: cannot open \"" + inc + "\"");
        json base = json::parse(in, nullptr, false);
        if (base.is_discarded() || !base.is_object())
            return error(path, prefab, "include: \"" + inc + "\" is not a JSON object");
        if (base.contains("include")) return error(path, prefab, "include: \"" + inc + "\" includes another file");
        for (auto& [k, v] : spec.items())
            if (k != "include") base[k] = v;
        merged = std::move(base);
        return true;
    }

    bool makeObject(const json& specIn, Object* parent, const std::string& parentPath, const std::string& prefab) {
        if (!specIn.is_object()) return error(parentPath + "/?", prefab, "expected an object description");
        const json* spec = &specIn;
        Origin origin{prefab, nullptr};
        std::string name = stringOr(specIn, "name", "");
        std::string path = parentPath + "/" + name;
        if (auto e = checkKeys(specIn, kObjectKeys)) return error(path, prefab, *e);
        if (specIn.contains("include")) {
            if (!specIn["include"].is_string()) return error(path, prefab, "include: expected a file name");
            includes_.push_back(std::make_unique<json>());
            if (!resolveInclude(specIn, *includes_.back(), path, prefab)) return false;
            spec = includes_.back().get();
            origin = Origin{specIn["include"].get<std::string>(), &specIn};
            name = stringOr(*spec, "name", "");
            path = parentPath + "/" + name;
            // The entry's own keys were checked above; any other unknown key is the prefab's.
            if (auto e = checkKeys(*spec, kObjectKeys)) return error(path, origin.prefab, *e);
        }
        auto fault = [&](const char* key, const std::string& what) { return error(path, origin.of(key), what); };
        if (name.empty()) return fault("name", "name: expected a non-empty string");
        if (name.find('/') != std::string::npos) return fault("name", "name: must not contain '/'");
        Object* o = scene_->createObject(name, parent);
        if (spec->contains("tag")) {
            if (!(*spec)["tag"].is_string()) return fault("tag", "tag: expected a string");
            o->setTag((*spec)["tag"].get<std::string>());
        }
        if (spec->contains("active")) {
            if (!(*spec)["active"].is_boolean()) return fault("active", "active: expected true or false");
            o->setActiveSelfFlag((*spec)["active"].get<bool>());
        }
        Vec3 p{}, r{}, s{1, 1, 1};
        if (!readVec3(*spec, "position", p)) return fault("position", "position: expected an array of three numbers");
        if (!readVec3(*spec, "rotation", r))
            return fault("rotation", "rotation: expected an array of three numbers (degrees)");
        if (!readVec3(*spec, "scale", s)) return fault("scale", "scale: expected an array of three numbers");
        o->setLocalPosition(p);
        o->setLocalRotation(Quat::euler(r));
        o->setLocalScale(s);
        if (spec->contains("components")) {
            const json& comps = (*spec)["components"];
            if (!comps.is_array()) return fault("components", "components: expected an array");
            for (auto& c : comps) {
                if (!c.is_object() || !c.contains("type") || !c["type"].is_string())
                    return fault("components", "components: each entry needs a \"type\"");
                std::string type = c["type"].get<std::string>();
                const TypeInfo* info = engine_.registry().find(type);
                if (!info) return fault("components", "unknown component type \"" + type + "\"");
                Component* comp = o->addComponentRaw(info->create());
                pending_.push_back({comp, &c, path, origin.of("components")});
            }
        }
        if (spec->contains("children")) {
            const json& kids = (*spec)["children"];
            if (!kids.is_array()) return fault("children", "children: expected an array");
            for (auto& k : kids)
                if (!makeObject(k, o, path, origin.of("children"))) return false;
        }
        return true;
    }

    bool fillFields(const PendingComponent& p) {
        const TypeInfo& info = *p.component->typeInfo();
        LoadContext ctx{engine_, *scene_, file_, p.objectPath};
        for (auto& [key, value] : p.spec->items()) {
            if (key == "type") continue;
            if (key == "enabled") {
                if (!value.is_boolean())
                    return error(p.objectPath, p.prefab, info.name + ".enabled: expected true or false");
                p.component->setEnabled(value.get<bool>());
                continue;
            }
            const FieldInfo* f = info.field(key);
            if (!f) {
                std::vector<std::string> known = {"type", "enabled"};
                for (auto& field : info.fields) known.push_back(field.name);
                return error(p.objectPath, p.prefab,
                             info.name + "." + key + ": unknown field" + nearestKeyHint(key, known));
            }
            if (auto e = f->load(*p.component, value, ctx, info.name + "." + key))
                return error(p.objectPath, p.prefab, info.name + "." + key + ": " + *e);
        }
        return true;
    }

    Engine& engine_;
    std::string file_;
    std::unique_ptr<Scene> scene_;
    std::vector<PendingComponent> pending_;
    std::vector<std::unique_ptr<json>> includes_;
    std::string error_;
};

}  // namespace

SceneLoadResult loadSceneText(Engine& engine, const std::string& text, const std::string& fileLabel, int buildIndex) {
    // Whatever a reader or a component's constructor throws ends this load with one line, like any
    // other fault in the file; the half-built scene goes with the loader.
    try {
        return Loader(engine, fileLabel).run(text, buildIndex);
    } catch (const std::exception& e) {
        SceneLoadResult r;
        r.error = fileLabel + ": cannot read the scene (" + e.what() + ")";
        return r;
    } catch (...) {
        SceneLoadResult r;
        r.error = fileLabel + ": cannot read the scene";
        return r;
    }
}

SceneLoadResult loadSceneFile(Engine& engine, const std::filesystem::path& file, int buildIndex) {
    std::string label = file.string();
    // Name files relative to the assets folder, as level designers know them.
    std::error_code ec;
    auto rel = std::filesystem::relative(file, engine.config().assetsDir.parent_path(), ec);
    if (!ec && !rel.empty() && rel.native().rfind("..", 0) != 0) label = rel.string();
    std::ifstream in(file);
    if (!in) {
        SceneLoadResult r;
        r.error = label + ": cannot open the scene file";
        return r;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    return loadSceneText(engine, ss.str(), label, buildIndex);
}

void installSceneFiles(Engine& engine) {
    engine.scenes().setReader([&engine](const std::filesystem::path& file, int buildIndex, std::string& error) {
        SceneLoadResult r = loadSceneFile(engine, file, buildIndex);
        error = r.error;
        return std::move(r.scene);
    });
}

}  // namespace lh
