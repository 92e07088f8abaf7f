// SPDX-License-Identifier: MIT
// The expressions of `expect` and `until` over the running game, and the references they and the
// commands use: REF (the one active component of a class), REF.field, REF.field[I] and OBJ (a
// component's object, a referenced object or an object path, optionally going on by child names).
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "engine/core/ComponentRegistry.h"

namespace lh {
class Component;
class Object;
struct ScenarioHooks;
}  // namespace lh

namespace lh::scenario {

class ScenarioSession;
class ScenarioExpressions;

// A value of an expression: nothing, a number, a boolean or a string.
using Value = std::variant<std::monostate, double, bool, std::string>;

// How a failure shows a value: 3, 0.5, true, "text", nothing.
std::string show(const Value& v);
// `a OP b` for ==, !=, <, <=, >, >= and ~ (numbers equal within 0.01); fails on an unknown
// operator or values that do not compare (a boolean with <, a number with a string by <…).
bool compare(const Value& a, const std::string& op, const Value& b);

// One expression of the language: `usage` is a name alone ("scene") or a name and its argument
// ("prefs(KEY)"); `read` gets the text between the parentheses, trimmed ("" for a name alone).
struct ScenarioExpression {
    std::string_view usage;
    std::string_view help;
    Value (*read)(ScenarioExpressions& x, const std::string& argument);

    std::string_view name() const { return usage.substr(0, usage.find('(')); }
    bool takesArgument() const { return usage.find('(') != std::string_view::npos; }
};

// Every expression besides the literals, in the order the help lists them.
std::span<const ScenarioExpression> scenarioExpressions();

class ScenarioExpressions {
public:
    explicit ScenarioExpressions(ScenarioSession& session) : session_(session) {}

    // The value of a literal (integer, decimal, true, false, "string") or of an expression.
    Value eval(const std::string& expression);

    // --- references, for the expressions and the commands ---
    struct FieldRef {
        Component* component;
        const FieldInfo* field;
        std::optional<int> index;
    };
    // REF: the one component of the class whose object is active in the hierarchy.
    Component& component(const std::string& className);
    // REF.field or REF.field[I]: a registered field of that component.
    FieldRef fieldRef(const std::string& text);
    // What a reference field (at its index, for arrays) points at; fails for other fields.
    RefTarget target(const FieldRef& r, const std::string& text);
    // OBJ: REF, REF.field, REF.field[I] or /Root/Child, optionally followed by /Child/….
    Object& object(const std::string& text);
    // The name of the object, material or texture a reference points at ("" when empty).
    Value targetName(const RefTarget& t);

    ScenarioSession& session() { return session_; }
    // The subsystems' hooks of the running game ("WHAT: the game has not been launched" before).
    ScenarioHooks& hooks(const std::string& what);

private:
    ScenarioSession& session_;
};

}  // namespace lh::scenario
