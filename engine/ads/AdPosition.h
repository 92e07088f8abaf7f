// SPDX-License-Identifier: MIT
// Which screen edge a banner sits on, centred horizontally.
#pragma once

namespace lh::ads {

enum class AdPosition { Top, Bottom };

}  // namespace lh::ads
