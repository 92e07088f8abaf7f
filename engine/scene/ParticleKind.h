// SPDX-License-Identifier: MIT
// The kinds of particle effect, one row each: the name scene files and components give a
// ParticleEffect's `kind`, how many particles it gets at rate 1, and whether a wheel throws it up
// (drawn at the wheel and trailing behind it) rather than filling a box of weather or rising as
// smoke. The rows are in the enum's order, and the compiler checks that each kind has its row.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace lh::gfx {

enum class ParticleKind { Rain, Snow, Dust, Smoke, WheelDust, Splash, MudSplash, SnowSpray, Count };

struct ParticleKindRecord {
    ParticleKind kind;
    const char* name;
    // Weather and smoke: particles in a box of 60 x 24 x 60 metres at rate 1; a wheel's effect:
    // particles over its whole trail at full rate.
    int baseCount;
    bool fromWheel;
};

inline constexpr std::array<ParticleKindRecord, static_cast<std::size_t>(ParticleKind::Count)> kParticleKinds = {{
    {ParticleKind::Rain, "rain", 3500, false},
    {ParticleKind::Snow, "snow", 2500, false},
    {ParticleKind::Dust, "dust", 350, false},
    {ParticleKind::Smoke, "smoke", 120, false},
    {ParticleKind::WheelDust, "wheelDust", 120, true},
    {ParticleKind::Splash, "splash", 110, true},
    {ParticleKind::MudSplash, "mudSplash", 70, true},
    {ParticleKind::SnowSpray, "snowSpray", 90, true},
}};

namespace detail {
constexpr bool particleRowsInOrder() {
    for (std::size_t i = 0; i < kParticleKinds.size(); ++i)
        if (kParticleKinds[i].kind != static_cast<ParticleKind>(i) || kParticleKinds[i].name == nullptr) return false;
    return true;
}
constexpr bool particleNamesUnique() {
    for (std::size_t i = 0; i < kParticleKinds.size(); ++i)
        for (std::size_t j = 0; j < i; ++j)
            if (std::string_view(kParticleKinds[i].name) == kParticleKinds[j].name) return false;
    return true;
}
}  // namespace detail
static_assert(detail::particleRowsInOrder(), "every particle kind has its row, in the enum's order");
static_assert(detail::particleNamesUnique(), "two particle kinds share a name");

constexpr const ParticleKindRecord& particleKind(ParticleKind k) { return kParticleKinds[static_cast<std::size_t>(k)]; }

// The kind a name stands for; nothing for a name no row has.
constexpr std::optional<ParticleKind> particleKindNamed(std::string_view name) {
    for (const ParticleKindRecord& r : kParticleKinds)
        if (name == r.name) return r.kind;
    return std::nullopt;
}

}  // namespace lh::gfx
