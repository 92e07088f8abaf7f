// SPDX-License-Identifier: MIT
// The grounds a collider can be made of, one record each with everything the ground does: the
// grip a tyre finds on it (a share of the tyre's own friction), the rolling resistance a wheel
// meets (a share of the load on the wheel), whether it is a fluid (no floor: bodies pass into it,
// are slowed there, and it reports contact-stays with what is inside as a solid would), what a
// tyre sounds like on it, what a wheel throws up from it and whether a skid marks it.
//
// Surfaces are named in scene files: {"type": "BoxCollider", "surface": "ice"}. Terrain tiles are
// "grass". A new surface is one enum value and its row; the compiler checks that every value has
// its row, in the enum's order.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/data/TypeBuilder.h"
#include "engine/scene/ParticleKind.h"

namespace lh {

enum class Surface : std::uint8_t { Default, Asphalt, Concrete, Dirt, Grass, Wood, Ice, Snow, Mud, Sand, Water, Count };

// 0 up to `from`, rising to 1 at `full`; a ramp left unset gives nothing.
struct SurfaceRamp {
    float from = 0, full = 0;
    constexpr bool set() const { return full > from; }
    constexpr float at(float v) const { return set() ? std::clamp((v - from) / (full - from), 0.0f, 1.0f) : 0.0f; }
};

// What a wheel rolling or sliding on the ground throws up, as a rate 0..1 of its particle kind:
// the larger of what its speed over the ground (m/s) and its slide (m/s) give, times `scale`.
struct SurfaceSpray {
    std::optional<gfx::ParticleKind> kind;  // nothing: the wheel throws nothing up
    SurfaceRamp bySpeed{}, bySlip{};
    float scale = 1;
    constexpr float rate(float speed, float slip) const {
        if (!kind) return 0;
        if (bySpeed.set() && bySlip.set()) return std::max(bySpeed.at(speed), bySlip.at(slip)) * scale;
        return (bySpeed.set() ? bySpeed.at(speed) : bySlip.at(slip)) * scale;
    }
};

struct SurfaceRecord {
    Surface surface = Surface::Default;
    const char* name = nullptr;  // in scene files
    float grip = 1;              // times the tyre's friction
    float rolling = 0.015f;      // rolling resistance: force per unit of wheel load
    bool fluid = false;          // no floor: bodies sink into it
    float fluidDrag = 0;         // share of a fully submerged body's velocity lost per second
    float bodyFriction = 0.6f;   // Bullet friction of a solid collider of this surface
    // The tyres' sound: a tyre sliding on it is heard (rubber squeals on hard ground, stones crunch
    // on loose ground; ice, snow, mud and grass let it slide quietly); the share of a wheel's full
    // gravel crunch rolling on it gives; driving onto it splashes as going into water does.
    bool slideHeard = true;
    float crunch = 0;
    bool wet = false;
    SurfaceSpray spray{};
    bool takesMarks = true;  // a skidding tyre leaves marks on it
};

// Grip and rolling resistance are for a truck tyre; the fluid drag is what a body loses per
// second when wholly under water (a truck half in loses half of that). Sand hisses more than it
// crunches: half a crunch. Ice throws up only the frost a sliding tyre scrapes off it; water's
// splash is what a wheel in water deeper than a puddle throws up.
// clang-format off
inline constexpr std::array<SurfaceRecord, static_cast<std::size_t>(Surface::Count)> kSurfaces = {{
    {.surface = Surface::Default, .name = "default"},
    {.surface = Surface::Asphalt, .name = "asphalt"},
    {.surface = Surface::Concrete, .name = "concrete"},
    {.surface = Surface::Dirt, .name = "dirt", .grip = 0.80f, .rolling = 0.040f, .crunch = 1,
     .spray = {gfx::ParticleKind::WheelDust, {1.5f, 14.0f}, {1.0f, 6.0f}}},
    {.surface = Surface::Grass, .name = "grass", .grip = 0.70f, .rolling = 0.060f, .slideHeard = false},
    {.surface = Surface::Wood, .name = "wood", .grip = 0.90f, .rolling = 0.020f, .bodyFriction = 0.65f},
    {.surface = Surface::Ice, .name = "ice", .grip = 0.15f, .rolling = 0.010f, .bodyFriction = 0.05f,
     .slideHeard = false, .spray = {gfx::ParticleKind::SnowSpray, {}, {1.5f, 7.0f}, 0.6f}, .takesMarks = false},
    {.surface = Surface::Snow, .name = "snow", .grip = 0.35f, .rolling = 0.050f, .bodyFriction = 0.2f,
     .slideHeard = false, .spray = {gfx::ParticleKind::SnowSpray, {2.0f, 15.0f}, {1.0f, 5.0f}}},
    {.surface = Surface::Mud, .name = "mud", .grip = 0.45f, .rolling = 0.500f, .bodyFriction = 0.8f,
     .slideHeard = false, .wet = true, .spray = {gfx::ParticleKind::MudSplash, {0.6f, 6.0f}, {}}, .takesMarks = false},
    {.surface = Surface::Sand, .name = "sand", .grip = 0.55f, .rolling = 0.450f, .bodyFriction = 0.8f, .crunch = 0.5f,
     .spray = {gfx::ParticleKind::WheelDust, {1.5f, 14.0f}, {1.0f, 6.0f}}},
    {.surface = Surface::Water, .name = "water", .grip = 0.00f, .rolling = 0.000f, .fluid = true, .fluidDrag = 1.5f,
     .bodyFriction = 0.0f, .spray = {gfx::ParticleKind::Splash, {0.8f, 7.0f}, {}}, .takesMarks = false},
}};
// clang-format on

namespace detail {
constexpr bool surfaceRowsInOrder() {
    for (std::size_t i = 0; i < kSurfaces.size(); ++i)
        if (kSurfaces[i].surface != static_cast<Surface>(i) || kSurfaces[i].name == nullptr) return false;
    return true;
}
constexpr bool surfaceNamesUnique() {
    for (std::size_t i = 0; i < kSurfaces.size(); ++i)
        for (std::size_t j = 0; j < i; ++j)
            if (std::string_view(kSurfaces[i].name) == kSurfaces[j].name) return false;
    return true;
}
}  // namespace detail
static_assert(detail::surfaceRowsInOrder(), "every surface has its row, in the enum's order");
static_assert(detail::surfaceNamesUnique(), "two surfaces share a name");

// The record of a surface; a value outside the enum reads as the default ground.
constexpr const SurfaceRecord& surfaceRecord(Surface s) {
    const auto i = static_cast<std::size_t>(s);
    return kSurfaces[i < kSurfaces.size() ? i : 0];
}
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
    static FieldValue read(const Surface& m) { return std::string(surfaceRecord(m).name); }
    static int length(const Surface&) { return 0; }
    static RefTarget element(const Surface&, int) { return {}; }
};

}  // namespace lh
