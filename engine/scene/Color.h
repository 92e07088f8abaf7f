// SPDX-License-Identifier: MIT
// A colour: red, green, blue and opacity, each 0..1. Scene files write it as three or four
// numbers ([r, g, b] is opaque), and a value outside 0..1 is an error there: a light's
// brightness is its intensity, not its colour.
#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/data/TypeBuilder.h"

namespace lh {

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
};

template <> struct FieldTraits<Color> {
    static constexpr bool isArray = false, isReference = false;
    static std::string expected() { return "an array of three or four numbers from 0 to 1"; }
    static std::optional<std::string> load(Color& m, const nlohmann::json& v, const LoadContext&, const std::string&) {
        if (!v.is_array() || v.size() < 3 || v.size() > 4) return "expected " + expected();
        float c[4] = {1, 1, 1, 1};
        for (size_t i = 0; i < v.size(); ++i) {
            if (!v[i].is_number()) return "expected " + expected();
            c[i] = v[i].get<float>();
            if (!(c[i] >= 0 && c[i] <= 1)) return "expected " + expected();
        }
        m = Color{c[0], c[1], c[2], c[3]};
        return std::nullopt;
    }
    static FieldValue read(const Color&) { return {}; }
    static int length(const Color&) { return 0; }
    static RefTarget element(const Color&, int) { return {}; }
};

}  // namespace lh
