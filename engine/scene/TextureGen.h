// SPDX-License-Identifier: MIT
// Procedural pictures for the game's built-in textures: ground (grass, snow, dirt), road surfaces,
// wood for log cargo, truck paints, and simple test patterns. Every picture tiles seamlessly and
// the same arguments always give the same pixels.
#pragma once

#include <cstdint>  // seeds

#include "engine/scene/Image.h"
#include "engine/scene/RenderMath.h"  // Rgba

namespace lh::gfx {

class TextureGen {
public:
    // Test patterns. size is the edge in pixels (a power of two tiles best).
    static Image solid(int size, const Rgba& c);
    static Image checker(int size, int cells, const Rgba& a, const Rgba& b);
    // Base colour varied by tileable fractal noise; amount 0..1 is the spread of brightness.
    static Image noise(int size, const Rgba& base, float amount, std::uint32_t seed);

    // Ground layers and surfaces.
    static Image grass(int size, std::uint32_t seed = 1);
    static Image snow(int size, std::uint32_t seed = 2);
    static Image dirt(int size, std::uint32_t seed = 3);
    static Image rock(int size, std::uint32_t seed = 4);
    static Image asphalt(int size, std::uint32_t seed = 5);
    // Asphalt with white edge lines and a dashed centre line; u across the road, v along it.
    static Image road(int size, std::uint32_t seed = 6);
    // The tops of the other roads, u across and v along as the road's: a dirt track worn into
    // two ruts, packed snow with the tyres' darker tracks and banked snow at the edges, gravel
    // with its tracks, and a quay's concrete slabs.
    static Image dirtTrack(int size, std::uint32_t seed = 21);
    static Image snowTrack(int size, std::uint32_t seed = 22);
    static Image gravel(int size, std::uint32_t seed = 23);
    static Image concrete(int size, std::uint32_t seed = 24);
    // The hazards: sand in wind ripples, wet mud with puddles and tyre grooves, ice with cracks
    // and trapped bubbles.
    static Image sand(int size, std::uint32_t seed = 25);
    static Image mud(int size, std::uint32_t seed = 26);
    static Image ice(int size, std::uint32_t seed = 27);
    // Lengthwise grain with knots, for logs and planks.
    static Image wood(int size, std::uint32_t seed = 7);

    // A truck paint: the colour with a gentle sheen, panel seams and a side stripe.
    static Image truckPaint(int size, const Rgba& colour);
};

}  // namespace lh::gfx
