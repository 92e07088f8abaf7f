// SPDX-License-Identifier: MIT
// What a collider's surface does to what rolls or sinks into it: the grip a tyre finds on it
// (a share of the tyre's own friction), the rolling resistance a wheel meets (a share of the load
// on the wheel), and whether it is a fluid: a fluid collider is no floor. Bodies pass into it and
// are slowed there, and it reports contact-stays with what is inside it as a solid would.
//
// Surfaces are named in scene files: {"type": "BoxCollider", "surface": "ice"}. Terrain tiles are
// "grass".
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/data/TypeBuilder.h"

namespace lh {

enum class Surface : std::uint8_t { Default, Asphalt, Concrete, Dirt, Grass, Wood, Ice, Snow, Mud, Sand, Water };

struct PhysicsMaterial {
    const char* name;
    float grip;          // times the tyre's friction
    float rolling;       // rolling resistance: force per unit of wheel load
    bool fluid;          // no floor: bodies sink into it
    float fluidDrag;     // share of a fully submerged body's velocity lost per second
    float bodyFriction;  // Bullet friction of a solid collider of this surface
};

const PhysicsMaterial& physicsMaterial(Surface s);
std::optional<Surface> surfaceNamed(std::string_view name);
std::string surfaceNames();  // "default, asphalt, …" for error messages

template <> struct FieldTraits<Surface> {
    static constexpr bool isArray = false, isReference = false;
    static std::string expected() { return "a surface name (" + surfaceNames() + ")"; }
    static std::optional<std::string> load(Surface& m, const nlohmann::json& v, const LoadContext&,
                                           const std::string&) {
        if (!v.is_string()) return "expected " + expected();
        auto s = surfaceNamed(v.get<std::string>());
        if (!s) return "unknown surface \"" + v.get<std::string>() + "\": expected one of " + surfaceNames();
        m = *s;
        return std::nullopt;
    }
    static FieldValue read(const Surface& m) { return std::string(physicsMaterial(m).name); }
    static int length(const Surface&) { return 0; }
    static RefTarget element(const Surface&, int) { return {}; }
};

}  // namespace lh
