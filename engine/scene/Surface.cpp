// SPDX-License-Identifier: MIT
#include "engine/scene/Surface.h"

namespace lh {

// Looks surfaces up by their exact scene-file name and lists those names, both by walking
// kSurfaces in enum order.
std::optional<Surface> surfaceNamed(std::string_view name) {
    for (const SurfaceRecord& r : kSurfaces)
        if (name == r.name) return r.surface;
    return std::nullopt;
}

std::string surfaceNames() {
    std::string s;
    for (const SurfaceRecord& r : kSurfaces) s += (s.empty() ? "" : ", ") + std::string(r.name);
    return s;
}

}  // namespace lh
