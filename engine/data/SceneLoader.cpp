// Scene files: objects with transforms and components, prefab includes, and the sections the
// layers above register (render settings, terrain data). Objects are made first and fields filled second, so references may point forward.
#include "engine/data/SceneLoader.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/SceneManager.h"
#include "engine/data/LoadContext.h"

namespace lh {

namespace {

using nlohmann::json;

struct PendingComponent {
    Component* component;
    const json* spec;
    std::string objectPath;
};

class Loader {
public:
    Loader(Engine& engine, std::string file) : engine_(engine), file_(std::move(file)) {}

    SceneLoadResult run(const std::string& text, int buildIndex) {
        SceneLoadResult r;
        json doc = json::parse(text, nullptr, false);
        if (doc.is_discarded()) return fail("malformed JSON");
        if (!doc.is_object()) return fail("expected a JSON object with \"objects\"");
        std::string name = doc.value("name", std::string("scene"));
        scene_ = std::make_unique<Scene>(engine_, buildIndex, name);
        // Sections of the layers above ("render", "terrainData"), read before the objects use them.
        for (auto& section : engine_.registry().sections()) {
            if (!doc.contains(section.name)) continue;
            if (auto e = section.read(*scene_, doc[section.name])) return fail(*e);
        }
        if (doc.contains("objects")) {
            if (!doc["objects"].is_array()) return fail("\"objects\": expected an array");
            for (auto& o : doc["objects"])
                if (!makeObject(o, nullptr, "")) return fail(error_);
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

    bool error(const std::string& objectPath, const std::string& what) {
        error_ = "object \"" + objectPath + "\": " + what;
        return false;
    }

    static bool readVec3(const json& o, const char* key, Vec3& out) {
        if (!o.contains(key)) return true;
        auto& v = o[key];
        if (!v.is_array() || v.size() != 3) return false;
        for (auto& e : v)
            if (!e.is_number()) return false;
        out = {v[0].get<float>(), v[1].get<float>(), v[2].get<float>()};
        return true;
    }

    // Prefab files hold one object; the scene entry's own keys override the prefab's.
    bool resolveInclude(const json& spec, json& merged, const std::string& path) {
        std::string inc = spec["include"].get<std::string>();
        if (inc.find("..") != std::string::npos) return error(path, "include: \"" + inc + "\" must stay inside the assets folder");
        std::ifstream in(engine_.config().assetsDir / inc);
        if (!in) return error(path, "include: cannot open \"" + inc + "\"");
        json base = json::parse(in, nullptr, false);
        if (base.is_discarded() || !base.is_object()) return error(path, "include: \"" + inc + "\" is not a JSON object");
        if (base.contains("include")) return error(path, "include: \"" + inc + "\" includes another file");
        for (auto& [k, v] : spec.items())
            if (k != "include") base[k] = v;
        merged = std::move(base);
        return true;
    }

    bool makeObject(const json& specIn, Object* parent, const std::string& parentPath) {
        if (!specIn.is_object()) return error(parentPath + "/?", "expected an object description");
        const json* spec = &specIn;
        std::string name = specIn.value("name", std::string());
        std::string path = parentPath + "/" + name;
        if (specIn.contains("include")) {
            if (!specIn["include"].is_string()) return error(path, "include: expected a file name");
            includes_.push_back(std::make_unique<json>());
            if (!resolveInclude(specIn, *includes_.back(), path)) return false;
            spec = includes_.back().get();
            name = spec->value("name", std::string());
            path = parentPath + "/" + name;
        }
        if (name.empty()) return error(path, "name: expected a non-empty string");
        if (name.find('/') != std::string::npos) return error(path, "name: must not contain '/'");
        Object* o = scene_->createObject(name, parent);
        if (spec->contains("tag")) {
            if (!(*spec)["tag"].is_string()) return error(path, "tag: expected a string");
            o->setTag((*spec)["tag"].get<std::string>());
        }
        if (spec->contains("active")) {
            if (!(*spec)["active"].is_boolean()) return error(path, "active: expected true or false");
            o->setActiveSelfFlag((*spec)["active"].get<bool>());
        }
        Vec3 p{}, r{}, s{1, 1, 1};
        if (!readVec3(*spec, "position", p)) return error(path, "position: expected an array of three numbers");
        if (!readVec3(*spec, "rotation", r)) return error(path, "rotation: expected an array of three numbers (degrees)");
        if (!readVec3(*spec, "scale", s)) return error(path, "scale: expected an array of three numbers");
        o->setLocalPosition(p);
        o->setLocalRotation(Quat::euler(r));
        o->setLocalScale(s);
        if (spec->contains("components")) {
            const json& comps = (*spec)["components"];
            if (!comps.is_array()) return error(path, "components: expected an array");
            for (auto& c : comps) {
                if (!c.is_object() || !c.contains("type") || !c["type"].is_string())
                    return error(path, "components: each entry needs a \"type\"");
                std::string type = c["type"].get<std::string>();
                const TypeInfo* info = engine_.registry().find(type);
                if (!info) return error(path, "unknown component type \"" + type + "\"");
                Component* comp = o->addComponentRaw(info->create());
                pending_.push_back({comp, &c, path});
            }
        }
        if (spec->contains("children")) {
            const json& kids = (*spec)["children"];
            if (!kids.is_array()) return error(path, "children: expected an array");
            for (auto& k : kids)
                if (!makeObject(k, o, path)) return false;
        }
        return true;
    }

    bool fillFields(const PendingComponent& p) {
        const TypeInfo& info = *p.component->typeInfo();
        LoadContext ctx{engine_, *scene_, file_, p.objectPath};
        for (auto& [key, value] : p.spec->items()) {
            if (key == "type") continue;
            if (key == "enabled") {
                if (!value.is_boolean()) return error(p.objectPath, info.name + ".enabled: expected true or false");
                p.component->setEnabled(value.get<bool>());
                continue;
            }
            const FieldInfo* f = info.field(key);
            if (!f) return error(p.objectPath, info.name + "." + key + ": unknown field");
            if (auto e = f->load(*p.component, value, ctx, info.name + "." + key))
                return error(p.objectPath, info.name + "." + key + ": " + *e);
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
    return Loader(engine, fileLabel).run(text, buildIndex);
}

SceneLoadResult loadSceneFile(Engine& engine, const std::filesystem::path& file, int buildIndex) {
    std::ifstream in(file);
    std::string label = file.string();
    // Name files relative to the assets folder, as level designers know them.
    auto rel = std::filesystem::relative(file, engine.config().assetsDir.parent_path());
    if (!rel.empty() && rel.native().rfind("..", 0) != 0) label = rel.string();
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
