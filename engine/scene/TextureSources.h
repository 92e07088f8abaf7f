// SPDX-License-Identifier: MIT
// Pictures for texture assets from their source: a generator recipe ("gen:grass", "gen:grass-dark",
// "gen:dirt", "gen:rock", "gen:snow", "gen:snow-ice", "gen:asphalt", "gen:road", "gen:wood", the roads'
// tops and the hazards ("gen:dirt-track", "gen:snow-track", "gen:gravel", "gen:concrete", "gen:sand",
// "gen:mud", "gen:ice"),
// "gen:paint:#rrggbb", "gen:checker:#rrggbb:#rrggbb", "gen:solid:#rrggbb") or a PNG file under the
// assets folder ("textures/truck_red.png").
#pragma once

#include <filesystem>
#include <string>

#include "engine/scene/Image.h"
#include "engine/scene/RenderMath.h"  // Rgba

namespace lh::gfx {

// The picture for `source`; false with error saying what is wrong with the source (an unknown
// recipe, a bad colour, a missing or unreadable file, a path leaving the assets folder).
bool imageFromSource(const std::string& source, const std::filesystem::path& assetsDir, Image& out, std::string& error);

// "#rrggbb" as a colour; false for anything else.
bool parseHexColour(const std::string& text, Rgba& out);

// Whether the source's picture is meant to repeat across a large surface (ground, road, wood)
// rather than cover each face once (paint, markings).
bool sourceTiles(const std::string& source);

}  // namespace lh::gfx
