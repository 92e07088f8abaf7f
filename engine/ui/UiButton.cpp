// SPDX-License-Identifier: MIT
// Button presses: each binding is called by name through the registry, as the scene bound it.
#include "engine/ui/UiButton.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"

namespace lh {

// Loads a button's bindings from scene JSON and runs them on a click. loadBinding checks each
// binding against the registry and the target object and reports a mistake as text. click then
// looks the component up again at press time, because the object may have changed since loading.
// Both use findByType, which compares the exact type name and returns the first match, or null.
static Component* findByType(Object& o, const std::string& type) {
    for (auto& c : o.components())
        if (c->typeName() == type) return c.get();
    return nullptr;
}

void UiButton::click() {
    // A handler may load a scene or destroy this button's panel: work on a copy of the list.
    UiBindingList bindings = onClick;
    Engine& e = engine();
    for (size_t i = 0; i < bindings.size(); ++i) {
        const UiBinding& b = bindings[i];
        // Starts null for each binding, so a lookup that throws leaves it null and only this
        // binding is skipped.
        Component* target = nullptr;
        // The lookup is guarded under this button, while the call below is guarded under the
        // target and its operation, so a failure is tied to the component it belongs to.
        e.guard(this, "onClick", [&] {
            target = findByType(b.target.get(), b.component);
            if (!target) throw MissingReference(b.target.label() + " has no " + b.component);
        });
        if (!target) continue;
        e.guard(target, b.operation, [&] {
            if (auto err = e.registry().call(*target, b.operation, b.argument))
                e.log().error("UiButton " + object().path() + ": " + *err);
        });
    }
}

namespace detail {

// Returns nullopt on success, else the message. The binding is filled in along the way, so after
// an error it may hold some of the new values.
std::optional<std::string> loadBinding(UiBinding& b, const nlohmann::json& v, const LoadContext& ctx,
                                       const std::string& label) {
    if (!v.is_object()) return "expected a binding {\"target\", \"component\", \"operation\"}";
    // Unknown keys are refused, so a misspelt "args" gives an error instead of a binding that
    // silently lost its argument.
    for (auto& [key, value] : v.items())
        if (key != "target" && key != "component" && key != "operation" && key != "arg")
            return "unknown key \"" + key + "\" (target, component, operation, arg)";
    if (!v.contains("target") || !v["target"].is_string()) return "target: expected an object path";
    if (!v.contains("component") || !v["component"].is_string()) return "component: expected a component class name";
    if (!v.contains("operation") || !v["operation"].is_string()) return "operation: expected an operation name";
    Object* o = nullptr;
    if (auto e = loadObject(v["target"], ctx, o)) return "target: " + *e;
    b.target = ObjectRef(o, label + ".target");
    b.component = v["component"].get<std::string>();
    b.operation = v["operation"].get<std::string>();
    const TypeInfo* type = ctx.engine.registry().find(b.component);
    if (!type) return "component: unknown component type \"" + b.component + "\"";
    if (!findByType(*o, b.component))
        return "target: object \"" + v["target"].get<std::string>() + "\" has no " + b.component;
    const OperationInfo* op = type->operation(b.operation);
    if (!op) return "operation: " + b.component + " has no operation \"" + b.operation + "\"";
    // Clears a value left from an earlier load; an empty argument means the operation takes none.
    b.argument.reset();
    if (v.contains("arg")) {
        const auto& a = v["arg"];
        // 3 passes, but 3.0 is a floating-point number in JSON and is refused.
        if (!a.is_number_integer()) return "arg: expected an integer";
        if (!op->takesInt) return "arg: " + b.component + "." + b.operation + " takes no argument";
        b.argument = a.get<int>();
    } else if (op->takesInt) {
        return "arg: " + b.component + "." + b.operation + " needs an integer argument";
    }
    return std::nullopt;
}

}  // namespace detail
}  // namespace lh
