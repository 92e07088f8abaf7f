// SPDX-License-Identifier: MIT
// Finds an installed outline font by a fontconfig pattern ("sans-serif:bold"), so the menus use
// whatever good sans-serif font the system has, wherever its files live.
#pragma once

#include <string>

namespace lh {

// The file of the best TrueType/OpenType match for `pattern`, or "" when fontconfig finds none
// (the caller then falls back to ImGui's bitmap font).
std::string findFontFile(const std::string& pattern);

}  // namespace lh
