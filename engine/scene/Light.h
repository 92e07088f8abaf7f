// SPDX-License-Identifier: MIT
// A light: the scene's sun or moon (directional), or a lamp (a spot light such as a headlight, a
// point light such as a tail lamp). Its intensity multiplies its colour. Lamps cast no shadows,
// and one marked onlyInDark is lit only under the evening and night skies.
#pragma once

#include <optional>
#include <string>

#include "engine/data/TypeBuilder.h"
#include "engine/scene/Color.h"
#include "engine/scene/DrawnComponent.h"

namespace lh {

enum class LightKind { Directional, Spot, Point };

// "directional", "spot" or "point"; nothing for any other word.
inline std::optional<LightKind> lightKindNamed(const std::string& name) {
    if (name == "directional") return LightKind::Directional;
    if (name == "spot") return LightKind::Spot;
    if (name == "point") return LightKind::Point;
    return std::nullopt;
}

template <> struct FieldTraits<LightKind> {
    static constexpr bool isArray = false, isReference = false;
    static std::string expected() { return "\"directional\", \"spot\" or \"point\""; }
    static std::optional<std::string> load(LightKind& m, const nlohmann::json& v, const LoadContext&,
                                           const std::string&) {
        const auto t = v.is_string() ? lightKindNamed(v.get<std::string>()) : std::nullopt;
        if (!t) return "expected " + expected();
        m = *t;
        return std::nullopt;
    }
    static FieldValue read(const LightKind& m) {
        return std::string(m == LightKind::Spot ? "spot" : m == LightKind::Point ? "point" : "directional");
    }
    static int length(const LightKind&) { return 0; }
    static RefTarget element(const LightKind&, int) { return {}; }
};

class Light : public DrawnComponent {
public:
    void accept(FrameVisitor& frame) const override { frame.visit(*this); }
    LightKind kind = LightKind::Directional;
    float intensity = 1.0f;
    Color color{1, 0.96f, 0.88f, 1};
    bool shadows = true;
    float range = 12;         // metres a lamp reaches
    float spotAngle = 50;     // degrees across a spot light's cone
    bool onlyInDark = false;  // a lamp that is on at dusk and at night only

    static void reflect(TypeBuilder<Light>& t) {
        t.field("kind", &Light::kind)
            .field("intensity", &Light::intensity)
            .field("color", &Light::color)
            .field("shadows", &Light::shadows)
            .field("range", &Light::range)
            .field("spotAngle", &Light::spotAngle)
            .field("onlyInDark", &Light::onlyInDark);
    }
};

}  // namespace lh
