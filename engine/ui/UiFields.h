// SPDX-License-Identifier: MIT
// Scene-file kinds of the retained UI's fields: screen points and sizes ([x, y]) and enums written
// by name ("center", "radial"). Colours are read as everywhere else (engine/scene/Color.h).
#pragma once

#include <iterator>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Math.h"
#include "engine/data/TypeBuilder.h"
#include "engine/scene/Color.h"

namespace lh {

template <> struct FieldTraits<Vec2> {
    static constexpr bool isArray = false, isReference = false;
    static std::string expected() { return "an array of two numbers"; }
    static std::optional<std::string> load(Vec2& m, const nlohmann::json& v, const LoadContext&, const std::string&) {
        if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number()) return "expected " + expected();
        m = {v[0].get<float>(), v[1].get<float>()};
        return std::nullopt;
    }
    static FieldValue read(const Vec2&) { return {}; }
    static int length(const Vec2&) { return 0; }
    static RefTarget element(const Vec2&, int) { return {}; }
};

// An enum read and written by name: specialise EnumNames<E> with `static constexpr const char*
// names[]` in the order of the enum's values (0, 1, 2…), then derive FieldTraits<E> from
// NamedEnumTraits<E>.
template <class E> struct EnumNames;

template <class E> struct NamedEnumTraits {
    static constexpr bool isArray = false, isReference = false;
    static std::string expected() {
        std::string out = "one of";
        for (const char* n : EnumNames<E>::names) out += std::string(out.size() > 6 ? ", \"" : " \"") + n + "\"";
        return out;
    }
    static std::optional<std::string> load(E& m, const nlohmann::json& v, const LoadContext&, const std::string&) {
        if (v.is_string()) {
            int i = 0;
            for (const char* n : EnumNames<E>::names) {
                if (v.get<std::string>() == n) {
                    m = static_cast<E>(i);
                    return std::nullopt;
                }
                ++i;
            }
        }
        return "expected " + expected();
    }
    static FieldValue read(const E& m) {
        auto i = static_cast<size_t>(m);
        return i < std::size(EnumNames<E>::names) ? FieldValue(std::string(EnumNames<E>::names[i])) : FieldValue();
    }
    static int length(const E&) { return 0; }
    static RefTarget element(const E&, int) { return {}; }
};

}  // namespace lh
