// SPDX-License-Identifier: MIT
// The component registry and the field loaders that resolve scene values.
#include "engine/core/ComponentRegistry.h"

#include "engine/core/Component.h"
#include "engine/core/Engine.h"

namespace lh {

// Looks up component classes, their fields and operations, and carry-over values by name, for
// callers that hold only text. Registration fills the tables first; create then builds a component
// from its class entry, and call goes from the component's bound type to the operation. A failed
// lookup gives a null pointer, an empty optional or, from call, an error text.
const FieldInfo* TypeInfo::field(std::string_view n) const {
    for (auto& f : fields)
        if (f.name == n) return &f;
    return nullptr;
}

const OperationInfo* TypeInfo::operation(std::string_view n) const {
    for (auto& o : operations)
        if (o.name == n) return &o;
    return nullptr;
}

TypeInfo& ComponentRegistry::addType(TypeInfo info) {
    // The entry lives on the heap, so the maps' raw pointers and the returned reference survive
    // growth of types_. Registering a name again redirects lookups, while the older entry stays
    // allocated for components already bound to it.
    auto t = std::make_unique<TypeInfo>(std::move(info));
    TypeInfo& ref = *t;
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

std::unique_ptr<Component> ComponentRegistry::create(std::string_view name) const {
    const TypeInfo* t = find(name);
    return t ? t->create() : nullptr;
}

std::optional<std::string> ComponentRegistry::call(Component& c, std::string_view operation,
                                                   std::optional<int> arg) const {
    const TypeInfo* t = c.typeInfo();
    if (!t) return "component has no registered type";
    const OperationInfo* op = t->operation(operation);
    if (!op) return t->name + " has no operation \"" + std::string(operation) + "\"";
    if (op->takesInt && !arg) return t->name + "." + op->name + " needs an integer argument";
    // An operation without an integer parameter receives 0 here, or whatever argument was passed;
    // it is not an error.
    op->call(c, arg.value_or(0));
    return std::nullopt;
}

std::optional<FieldValue> ComponentRegistry::readStatic(std::string_view qualifiedName) const {
    auto it = statics_.find(qualifiedName);
    if (it == statics_.end()) return std::nullopt;
    return it->second.read();
}

void ComponentRegistry::restoreLaunchValues() const {
    // Each reset writes through the pointer given to staticValue, so that variable must still
    // exist.
    for (auto& [name, s] : statics_) s.reset();
}

}  // namespace lh
