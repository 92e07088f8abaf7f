// SPDX-License-Identifier: MIT
// What a button calls: an operation of a component on a scene object, with an optional integer
// argument, as the scene lists it. The scene loader checks every binding against the registry, so
// a misspelt operation fails the load instead of a press.
//
//     "onClick": [{"target": "/Yard/Crane", "component": "Crane", "operation": "Lift", "arg": 2}]
#pragma once

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Refs.h"
#include "engine/data/TypeBuilder.h"

namespace lh {

struct UiBinding {
    ObjectRef target;
    std::string component;  // registered class name
    std::string operation;
    std::optional<int> argument;
};

using UiBindingList = std::vector<UiBinding>;

namespace detail {
// Reads one binding and checks it against the loaded scene and the registry; error text on failure.
std::optional<std::string> loadBinding(UiBinding& b, const nlohmann::json& v, const LoadContext& ctx,
                                       const std::string& label);
}  // namespace detail

template <> struct FieldTraits<UiBindingList> {
    static constexpr bool isArray = true, isReference = true;
    static std::string expected() { return "an array of bindings {\"target\", \"component\", \"operation\", \"arg\"}"; }
    static std::optional<std::string> load(UiBindingList& m, const nlohmann::json& v, const LoadContext& ctx,
                                           const std::string& label) {
        if (!v.is_array()) return "expected " + expected();
        UiBindingList items(v.size());
        for (size_t i = 0; i < v.size(); ++i)
            if (auto e = detail::loadBinding(items[i], v[i], ctx, label + "[" + std::to_string(i) + "]"))
                return "element " + std::to_string(i) + ": " + *e;
        m = std::move(items);
        return std::nullopt;
    }
    static FieldValue read(const UiBindingList&) { return {}; }
    static int length(const UiBindingList& m) { return static_cast<int>(m.size()); }
    static RefTarget element(const UiBindingList& m, int i) {
        if (i < 0 || i >= static_cast<int>(m.size())) return {};
        return {m[static_cast<size_t>(i)].target.getIfAlive(), nullptr, nullptr};
    }
};

}  // namespace lh
