// SPDX-License-Identifier: MIT
// The component registry: each component class registers its name, its scene fields and its
// bindable operations, so scene files can create and configure it, buttons and delayed calls can
// reach its operations by name, and scenarios can read its fields. Carry-over values (class
// statics) are registered here too, with their launch values.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <variant>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace lh {

class Component;
class Engine;
class Material;
class Object;
class Scene;
struct Texture;

// A readable value of a field or a carry-over value: nothing, a number, a boolean or a string.
using FieldValue = std::variant<std::monostate, double, bool, std::string>;

// What a reference field element points at (for scenarios and copies).
struct RefTarget {
    Object* object = nullptr;
    Material* material = nullptr;
    Texture* texture = nullptr;
    bool empty() const { return !object && !material && !texture; }
};

// Everything a field loader needs to resolve names in the scene file being read (the scene file
// format's own, engine/data/LoadContext.h).
struct LoadContext;

struct FieldInfo {
    std::string name;
    std::string expected;  // "an array of object references", for error messages
    bool isArray = false;
    bool isReference = false;
    // Sets the field from a scene value; returns an error text, or nothing on success.
    std::function<std::optional<std::string>(Component&, const nlohmann::json&, const LoadContext&,
                                             const std::string& label)>
        load;
    std::function<FieldValue(const Component&)> read;               // scalars; monostate for refs
    std::function<int(const Component&)> length;                    // arrays; 1 for single refs
    std::function<RefTarget(const Component&, int index)> element;  // refs; index ignored for singles
    std::function<void(const Component& from, Component& to)> copy;
    std::function<void(Component&)> setLabel;  // references: name the field in errors
};

struct OperationInfo {
    std::string name;
    bool takesInt = false;
    std::function<void(Component&, int)> call;
};

struct TypeInfo {
    std::string name;
    std::type_index type = std::type_index(typeid(void));
    std::function<std::unique_ptr<Component>()> create;
    std::vector<FieldInfo> fields;
    std::vector<OperationInfo> operations;

    const FieldInfo* field(std::string_view n) const;
    // Gives every reference field of a new component its "Class.field" name.
    void labelFields(Component& c) const {
        for (auto& f : fields)
            if (f.setLabel) f.setLabel(c);
    }
    const OperationInfo* operation(std::string_view n) const;
};

template <class T> class TypeBuilder;

// A top-level section of scene files besides "name" and "objects" ("render", "terrainData"),
// read into the new scene before its objects; returns an error text, or nothing on success.
struct SectionInfo {
    std::string name;
    std::function<std::optional<std::string>(Scene&, const nlohmann::json&)> read;
};

class ComponentRegistry {
public:
    // Registers component class T under `name`; `reflect` adds its fields and operations. The
    // definition is in engine/data/TypeBuilder.h, which every registering file includes.
    template <class T> void add(const std::string& name, void (*reflect)(TypeBuilder<T>&) = nullptr);

    void addSection(SectionInfo section) { sections_.push_back(std::move(section)); }
    const std::vector<SectionInfo>& sections() const { return sections_; }

    const TypeInfo* find(std::string_view name) const;
    const TypeInfo* find(std::type_index type) const;
    // Creates a component of a registered class; nullptr for an unknown name.
    std::unique_ptr<Component> create(std::string_view name) const;

    // Calls a registered operation, as a bound button or a delayed call would. Errors (unknown
    // operation, wrong argument) return a message; a MissingReference propagates to the caller.
    std::optional<std::string> call(Component& c, std::string_view operation, std::optional<int> arg) const;

    // --- carry-over values ---
    template <class V> void staticValue(const std::string& qualifiedName, V* value, V launchValue);
    std::optional<FieldValue> readStatic(std::string_view qualifiedName) const;
    void restoreLaunchValues() const;

    TypeInfo& addType(TypeInfo info);

private:
    struct StaticInfo {
        std::function<FieldValue()> read;
        std::function<void()> reset;
    };
    std::vector<std::unique_ptr<TypeInfo>> types_;
    std::map<std::string, TypeInfo*, std::less<>> byName_;
    std::map<std::type_index, TypeInfo*> byType_;
    std::map<std::string, StaticInfo, std::less<>> statics_;
    std::vector<SectionInfo> sections_;
};

template <class V> void ComponentRegistry::staticValue(const std::string& qualifiedName, V* value, V launchValue) {
    StaticInfo s;
    s.read = [value]() -> FieldValue {
        if constexpr (std::is_same_v<V, bool>) return *value;
        else if constexpr (std::is_arithmetic_v<V>) return static_cast<double>(*value);
        else if constexpr (std::is_enum_v<V>) return static_cast<double>(static_cast<long long>(*value));
        else return std::string(*value);
    };
    s.reset = [value, launchValue]() { *value = launchValue; };
    statics_[qualifiedName] = std::move(s);
}

}  // namespace lh
