// SPDX-License-Identifier: MIT
// The surface table. Grip and rolling resistance are for a truck tyre; the fluid drag is what a
// body loses per second when wholly under water (a truck half in loses half of that).
#include "engine/physics/PhysicsMaterial.h"

#include <array>

namespace lh {

namespace {
// clang-format off
constexpr std::array<PhysicsMaterial, 11> kMaterials = {{
    // name        grip   rolling fluid  drag  body friction
    {"default",    1.00f, 0.015f, false, 0.0f, 0.6f},
    {"asphalt",    1.00f, 0.015f, false, 0.0f, 0.6f},
    {"concrete",   1.00f, 0.015f, false, 0.0f, 0.6f},
    {"dirt",       0.80f, 0.040f, false, 0.0f, 0.6f},
    {"grass",      0.70f, 0.060f, false, 0.0f, 0.6f},
    {"wood",       0.90f, 0.020f, false, 0.0f, 0.65f},
    {"ice",        0.15f, 0.010f, false, 0.0f, 0.05f},
    {"snow",       0.35f, 0.050f, false, 0.0f, 0.2f},
    {"mud",        0.45f, 0.500f, false, 0.0f, 0.8f},
    {"sand",       0.55f, 0.450f, false, 0.0f, 0.8f},
    {"water",      0.00f, 0.000f, true,  1.5f, 0.0f},
}};
// clang-format on
}  // namespace

const PhysicsMaterial& physicsMaterial(Surface s) {
    auto i = static_cast<size_t>(s);
    return kMaterials[i < kMaterials.size() ? i : 0];
}

std::optional<Surface> surfaceNamed(std::string_view name) {
    for (size_t i = 0; i < kMaterials.size(); ++i)
        if (name == kMaterials[i].name) return static_cast<Surface>(i);
    return std::nullopt;
}

std::string surfaceNames() {
    std::string s;
    for (const auto& m : kMaterials) s += (s.empty() ? "" : ", ") + std::string(m.name);
    return s;
}

}  // namespace lh
