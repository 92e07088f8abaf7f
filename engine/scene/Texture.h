// SPDX-License-Identifier: MIT
// A texture asset: a name and where its pixels come from (a PNG under assets/textures, or a
// generator recipe such as "gen:grass"). The renderer uploads it on first use.
#pragma once

#include <string>

namespace lh {

struct Texture {
    std::string name;
    std::string source;  // "textures/truck_red.png" or "gen:checker:#ff0000:#ffffff"
};

}  // namespace lh
