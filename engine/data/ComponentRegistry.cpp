// The component registry and the field loaders that resolve scene values.
#include "engine/data/ComponentRegistry.h"

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/data/AssetLibrary.h"
#include "engine/data/TypeBuilder.h"

namespace lh {

// Keeps the known component types and turns JSON scene values into field values. addType() stores
// a type and indexes it by name and by C++ type; find(), create() and call() work from those
// indexes. The loaders in detail resolve values through the LoadContext, which gives them the
// scene, the engine's assets and settings, and the place to name in warnings. They and call()
// share one convention: an empty optional means success, and a string says what went wrong.
const FieldInfo* TypeInfo::field(std::string_view n) const {
    for (auto& f : fields)
        if (f.name == n) return &f;
    return nullptr;
}

// Returns the first entry with that name, or null when the type has none.
const OperationInfo* TypeInfo::operation(std::string_view n) const {
    for (auto& o : operations)
        if (o.name == n) return &o;
    return nullptr;
}

TypeInfo& ComponentRegistry::addType(TypeInfo info) {
    // Each type gets its own allocation, so the pointers in both indexes and the returned
    // reference stay valid while types_ grows.
    auto t = std::make_unique<TypeInfo>(std::move(info));
    TypeInfo& ref = *t;
    // Registering a name or C++ type again redirects its index entry to the newer type; the
    // earlier one stays in types_, so pointers already handed out still hold.
    byName_[ref.name] = &ref;
    byType_[ref.type] = &ref;
    types_.push_back(std::move(t));
    return ref;
}

const TypeInfo* ComponentRegistry::find(std::string_view name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second;
}

const TypeInfo* ComponentRegistry::find(std::type_index type) const {
    auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : it->second;
}

// An unknown name gives null, which the caller has to check for.
std::unique_ptr<Component> ComponentRegistry::create(std::string_view name) const {
    const TypeInfo* t = find(name);
    return t ? t->create() : nullptr;
}

std::optional<std::string> ComponentRegistry::call(Component& c, std::string_view operation, std::optional<int> arg) const {
    const TypeInfo* t = c.typeInfo();
    if (!t) return "component has no registered type";
    const OperationInfo* op = t->operation(operation);
    if (!op) return t->name + " has no operation \"" + std::string(operation) + "\"";
    // A missing integer is refused here, so the 0 passed below only reaches operations that take
    // none. The scheduler's delayed calls pass no argument, so they cannot run an operation that
    // needs one.
    if (op->takesInt && !arg) return t->name + "." + op->name + " needs an integer argument";
    op->call(c, arg.value_or(0));
    return std::nullopt;
}

std::optional<FieldValue> ComponentRegistry::readStatic(std::string_view qualifiedName) const {
    auto it = statics_.find(qualifiedName);
    if (it == statics_.end()) return std::nullopt;
    return it->second.read();
}

void ComponentRegistry::restoreLaunchValues() const {
    for (auto& [name, s] : statics_) s.reset();
}

std::vector<std::string> ComponentRegistry::staticNames() const {
    std::vector<std::string> out;
    for (auto& [name, s] : statics_) out.push_back(name);
    return out;
}

// The scene being loaded comes first, so a path present in both resolves to its object rather than
// the persistent one.
Object* LoadContext::findObject(const std::string& path) const {
    if (Object* o = scene.find(path)) return o;
    return engine.scenes().persistent().find(path);
}

namespace detail {

std::optional<std::string> loadObject(const nlohmann::json& v, const LoadContext& ctx, Object*& out) {
    // Cleared first, so a failed load leaves null instead of an earlier target. A JSON null is a
    // valid empty reference and succeeds, whereas a path that finds nothing is an error.
    out = nullptr;
    if (v.is_null()) return std::nullopt;
    if (!v.is_string()) return "expected an object reference";
    // The path is resolved right away, so the target must already exist when the field is loaded.
    out = ctx.findObject(v.get<std::string>());
    if (!out) return "no object at \"" + v.get<std::string>() + "\"";
    return std::nullopt;
}

std::optional<std::string> loadMaterial(const nlohmann::json& v, const LoadContext& ctx, std::shared_ptr<Material>& out) {
    out = nullptr;
    if (v.is_null()) return std::nullopt;
    if (!v.is_string()) return "expected a material name";
    // The field shares ownership of the material. As with objects, null in the scene is accepted
    // but an unknown name is an error.
    out = ctx.engine.assets().material(v.get<std::string>());
    if (!out) return "no material named \"" + v.get<std::string>() + "\"";
    return std::nullopt;
}

std::optional<std::string> loadTexture(const nlohmann::json& v, const LoadContext& ctx, std::shared_ptr<Texture>& out) {
    out = nullptr;
    if (v.is_null()) return std::nullopt;
    if (!v.is_string()) return "expected a texture name";
    out = ctx.engine.assets().texture(v.get<std::string>());
    if (!out) return "no texture named \"" + v.get<std::string>() + "\"";
    return std::nullopt;
}

// Takes a literal string or a reference such as {"setting": "title"}, whose value is read from the
// settings once, at load time. Unlike the object, material and texture loaders, it leaves the
// field untouched when the value has the wrong shape.
std::optional<std::string> loadString(const nlohmann::json& v, const LoadContext& ctx, std::string& out) {
    if (v.is_string()) {
        out = v.get<std::string>();
        return std::nullopt;
    }
    // An object with any further key is refused. contains() must come before the lookup, because
    // operator[] on a const JSON object requires the key to exist.
    if (v.is_object() && v.size() == 1 && v.contains("setting") && v["setting"].is_string()) {
        std::string key = v["setting"].get<std::string>();
        // A missing setting leaves the field empty: the scene still loads, and the log says why.
        if (!ctx.engine.settings().has(key))
            ctx.engine.log().warning(ctx.file + ": object \"" + ctx.objectPath + "\": no setting named \"" + key + "\"; the field stays empty");
        out = ctx.engine.settings().getString(key);
        return std::nullopt;
    }
    return "expected a string or {\"setting\": NAME}";
}

// Works like loadString, with 0 as the value of a missing setting: that is only a warning, while a
// wrong type is an error.
std::optional<std::string> loadNumber(const nlohmann::json& v, const LoadContext& ctx, double& out) {
    if (v.is_number()) {
        out = v.get<double>();
        return std::nullopt;
    }
    if (v.is_object() && v.size() == 1 && v.contains("setting") && v["setting"].is_string()) {
        std::string key = v["setting"].get<std::string>();
        if (!ctx.engine.settings().has(key))
            ctx.engine.log().warning(ctx.file + ": object \"" + ctx.objectPath + "\": no setting named \"" + key + "\"; the field stays 0");
        out = ctx.engine.settings().getNumber(key, 0);
        return std::nullopt;
    }
    return "expected a number";
}

// Gives messages a readable name for a C++ type; an unregistered type yields a general phrase, so
// the result is never empty for lack of a registration.
std::string registeredName(const LoadContext& ctx, std::type_index t) {
    const TypeInfo* info = ctx.engine.registry().find(t);
    return info ? info->name : std::string("such component");
}

}  // namespace detail
}  // namespace lh
