// SPDX-License-Identifier: MIT
// The three skies a scene can have. A sky material names one ("sky": "night" in the material
// file); the preset it picks carries the whole look and the light under it (see SkyLook).
#pragma once

#include <optional>
#include <string_view>

namespace lh::gfx {

enum class SkyKind { Day, Evening, Night };

// "day", "evening" or "night"; nothing for any other word.
inline std::optional<SkyKind> skyKindNamed(std::string_view name) {
    if (name == "day") return SkyKind::Day;
    if (name == "evening") return SkyKind::Evening;
    if (name == "night") return SkyKind::Night;
    return std::nullopt;
}

}  // namespace lh::gfx
