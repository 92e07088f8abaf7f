// SPDX-License-Identifier: MIT
// Procedural textures built from tileable Perlin noise (stb_perlin).
#include "engine/scene/TextureGen.h"

#include <algorithm>  // clamp
#include <cmath>      // floor, sin

#define STB_PERLIN_IMPLEMENTATION
#include <stb/stb_perlin.h>  // tileable gradient noise

namespace lh::gfx {
namespace {

// Fractal noise in -1..1 that wraps every `period` pixel cells across an image of `size` pixels.
// period must be a power of two up to 256 for stb's wrap to line up.
float tiledFbm(int x, int y, int size, int period, int octaves, std::uint32_t seed) {
    // Each octave doubles the cells across the image and halves the weight. Period 4 with three
    // octaves uses 4, 8 and 16 cells weighted 1, 0.5 and 0.25, and the sum is divided by 1.75.
    float sum = 0, amp = 1, norm = 0;
    int wrap = period;
    // Octaves beyond 256 cells are dropped: period 128 with four octaves runs only 128 and 256.
    for (int o = 0; o < octaves && wrap <= 256; ++o) {
        // x equal to size would land on `wrap`, the same lattice point as 0, which is why opposite
        // edges join.
        const float fx = static_cast<float>(x) / static_cast<float>(size) * static_cast<float>(wrap);
        const float fy = static_cast<float>(y) / static_cast<float>(size) * static_cast<float>(wrap);
        // The third coordinate moves each octave to another slice of the noise, so their patterns
        // don't line up. Only the low eight bits of the seed count: 256 gives the same noise as 0.
        sum += amp * stb_perlin_noise3_seed(fx, fy, static_cast<float>(o) * 1.7f, wrap, wrap, 0,
                                            static_cast<int>(seed & 0xFF));
        norm += amp;
        amp *= 0.5f;
        wrap *= 2;
    }
    // norm is 0 when no octave ran; the result is then 0 instead of a division by zero.
    return norm > 0 ? sum / norm : 0;
}

// Clamping comes before the conversion, so a colour brightened past 1 saturates instead of
// wrapping round to dark. 0.5 becomes 128.
std::uint8_t byte(float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

void put(Image& img, int x, int y, float r, float g, float b) { img.setPixel(x, y, byte(r), byte(g), byte(b), 255); }

// Hash of a pixel, for speckles that must not repeat within the tile.
float speck(int x, int y, std::uint32_t seed) {
    // Unsigned arithmetic, so the overflow in these products is well defined. The result covers
    // 0..1 inclusive, so a test such as > 0.985 picks about 1.5% of pixels. Callers passing x / 2
    // and y / 2 get one value per 2 x 2 block.
    std::uint32_t h =
        static_cast<std::uint32_t>(x) * 73856093u ^ static_cast<std::uint32_t>(y) * 19349663u ^ seed * 83492791u;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    return static_cast<float>(h & 0xFFFF) / 65535.0f;
}

// Fill by a function of the pixel that returns a colour.
template <class F> Image fill(int size, F&& f) {
    size = std::max(size, 1);
    Image img(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const Rgba c = f(x, y);
            img.setPixel(x, y, byte(c.r), byte(c.g), byte(c.b), byte(c.a));
        }
    return img;
}

// Neither helper clamps: results may leave 0..1 on the way and are cut only when the pixel is
// written. Alpha is left alone here, so shading never changes opacity.
Rgba scaled(const Rgba& c, float k) { return Rgba{c.r * k, c.g * k, c.b * k, c.a}; }
Rgba mix(const Rgba& a, const Rgba& b, float t) {
    return Rgba{a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

}  // namespace

Image TextureGen::solid(int size, const Rgba& c) {
    return fill(size, [&](int, int) { return c; });
}

Image TextureGen::checker(int size, int cells, const Rgba& a, const Rgba& b) {
    cells = std::max(cells, 1);
    return fill(size, [&](int x, int y) {
        // With size 64 and 8 cells, pixel (9, 0) is in cell (1, 0), an odd sum, so it takes b. An
        // odd number of cells puts equal colours side by side where the image repeats.
        const int cx = x * cells / size, cy = y * cells / size;
        return ((cx + cy) % 2 == 0) ? a : b;
    });
}

Image TextureGen::noise(int size, const Rgba& base, float amount, std::uint32_t seed) {
    // `amount` is the largest relative change of brightness: 0.2 keeps the factor within about 0.8
    // to 1.2.
    return fill(size, [&](int x, int y) { return scaled(base, 1.0f + amount * tiledFbm(x, y, size, 4, 5, seed)); });
}

Image TextureGen::grass(int size, std::uint32_t seed) {
    const Rgba dark = rgb255(60, 102, 42), light = rgb255(104, 146, 62), dry = rgb255(146, 144, 76);
    return fill(size, [&](int x, int y) {
        // Noise in -1..1 is moved to 0..1 for use as a blend weight. Two cells across make broad
        // patches, 32 make the fine blades; the seed offsets keep the layers from following each
        // other.
        const float patches = tiledFbm(x, y, size, 2, 3, seed) * 0.5f + 0.5f;
        const float blades = tiledFbm(x, y, size, 32, 3, seed + 11);
        Rgba c = mix(dark, light, std::clamp(patches * 1.2f - 0.1f, 0.0f, 1.0f));
        // Dry grass shows only where the noise passes 0.25: a value of 0.75 blends in 0.5 * 0.6 =
        // 0.3 of it.
        c = mix(c, dry, std::clamp(tiledFbm(x, y, size, 4, 2, seed + 5) - 0.25f, 0.0f, 1.0f) * 0.6f);
        return scaled(c, 1.0f + blades * 0.22f + (speck(x, y, seed) - 0.5f) * 0.10f);
    });
}

Image TextureGen::snow(int size, std::uint32_t seed) {
    const Rgba shade = rgb255(184, 196, 218), white = rgb255(232, 237, 246);
    return fill(size, [&](int x, int y) {
        const float n = tiledFbm(x, y, size, 4, 4, seed) * 0.5f + 0.5f;
        const float sparkle = speck(x, y, seed) > 0.985f ? 0.06f : 0.0f;
        return scaled(mix(shade, white, n), 1.0f + sparkle);
    });
}

Image TextureGen::dirt(int size, std::uint32_t seed) {
    const Rgba dark = rgb255(96, 70, 46), light = rgb255(150, 116, 78);
    return fill(size, [&](int x, int y) {
        const float n = tiledFbm(x, y, size, 4, 5, seed) * 0.5f + 0.5f;
        // Halved coordinates make each pebble a 2 x 2 block. The grain below takes another seed so
        // that it does not follow the pebbles.
        const float pebble = speck(x / 2, y / 2, seed) > 0.93f ? 0.18f : 0.0f;
        return scaled(mix(dark, light, n), 1.0f + pebble + (speck(x, y, seed + 1) - 0.5f) * 0.12f);
    });
}

Image TextureGen::rock(int size, std::uint32_t seed) {
    const Rgba dark = rgb255(92, 90, 88), light = rgb255(150, 146, 138);
    return fill(size, [&](int x, int y) {
        const float n = tiledFbm(x, y, size, 4, 6, seed);
        // The absolute value is near 0 along the lines where the noise changes sign, so a small
        // threshold draws thin winding cracks.
        const float cracks = std::fabs(tiledFbm(x, y, size, 8, 3, seed + 3));
        // A crack lowers the blend weight, not the brightness: 0.8 becomes 0.56, which is nearer
        // `dark` but never darker than it.
        const float k = std::clamp(n * 0.5f + 0.5f, 0.0f, 1.0f) * (cracks < 0.05f ? 0.7f : 1.0f);
        return mix(dark, light, k);
    });
}

Image TextureGen::asphalt(int size, std::uint32_t seed) {
    const Rgba base = rgb255(62, 64, 68);
    return fill(size, [&](int x, int y) {
        const float n = tiledFbm(x, y, size, 8, 3, seed);
        const float grit = (speck(x, y, seed) - 0.5f) * 0.28f;
        return scaled(base, 1.0f + n * 0.12f + grit);
    });
}

Image TextureGen::road(int size, std::uint32_t seed) {
    // Paint goes over finished asphalt, and the measures below come from the image itself, as fill
    // may have raised the size to 1.
    Image img = asphalt(size, seed);
    const float s = static_cast<float>(img.width());
    for (int y = 0; y < img.height(); ++y) {
        for (int x = 0; x < img.width(); ++x) {
            // Half a pixel is added to measure from pixel centres, which keeps the left and right
            // edge lines symmetrical.
            const float u = (static_cast<float>(x) + 0.5f) / s, v = (static_cast<float>(y) + 0.5f) / s;
            const bool edge = (u > 0.04f && u < 0.07f) || (u > 0.93f && u < 0.96f);
            const bool centre = std::fabs(u - 0.5f) < 0.012f && v < 0.375f;  // a 3 m dash, then 5 m of gap
            if (edge || centre) {
                // Wear differs from pixel to pixel between 0.85 and 1, so the paint looks grainy
                // instead of flat.
                const float wear = 0.85f + 0.15f * speck(x, y, seed + 9);
                if (centre) put(img, x, y, 0.93f * wear, 0.78f * wear, 0.22f * wear);
                else put(img, x, y, 0.90f * wear, 0.90f * wear, 0.88f * wear);
            }
        }
    }
    return img;
}

namespace {

// How far inside a wheel's track across a road a texel lies: 1 at the middle of a track (the
// truck's wheels run 1.05 m either side of the middle of the 8 m road), 0 off it.
float track(float u) {
    // The tracks are centred at u 0.36875 and 0.63125, and each fades to 0 at 0.035 to either
    // side: u 0.38625 is 0.0175 off, giving 0.5.
    const float d = std::min(std::fabs(u - (0.5f - 1.05f / 8)), std::fabs(u - (0.5f + 1.05f / 8)));
    return std::clamp(1.0f - d / 0.035f, 0.0f, 1.0f);
}

}  // namespace

Image TextureGen::dirtTrack(int size, std::uint32_t seed) {
    const Rgba dark = rgb255(92, 68, 46), light = rgb255(152, 120, 84), worn = rgb255(120, 92, 64);
    const Rgba verge = rgb255(96, 108, 58);
    return fill(size, [&](int x, int y) {
        const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(size);
        const float n = tiledFbm(x, y, size, 4, 5, seed) * 0.5f + 0.5f;
        const float pebble = speck(x / 2, y / 2, seed) > 0.94f ? 0.16f : 0.0f;
        Rgba c = mix(dark, light, n);
        // The ruts: smoother, darker, packed by the wheels; grass creeping in at the edges.
        const float rut = track(u + 0.01f * tiledFbm(x, y, size, 2, 2, seed + 3));
        c = mix(c, worn, rut * 0.8f);
        // Rises from 0 at 6% in from either side to 1 at the very edge: u 0.03 gives 0.5.
        const float edge = std::max(0.0f, std::max(0.06f - u, u - 0.94f)) / 0.06f;
        // The second factor of `edge` keeps the noise from scattering grass over the middle, where
        // edge is 0. At edge 0.5 with zero noise the blend is 0.7 * 0.5 = 0.35.
        c = mix(c, verge, std::clamp(edge * 1.4f + tiledFbm(x, y, size, 8, 3, seed + 5) * 0.3f, 0.0f, 1.0f) * edge);
        // Pebbles fade out as the rut deepens, and a full rut is 8% darker.
        return scaled(c, 1.0f + pebble * (1 - rut) + (speck(x, y, seed + 1) - 0.5f) * 0.12f - rut * 0.08f);
    });
}

Image TextureGen::snowTrack(int size, std::uint32_t seed) {
    const Rgba packed = rgb255(178, 188, 206), fresh = rgb255(238, 242, 248), tyre = rgb255(118, 128, 150);
    return fill(size, [&](int x, int y) {
        const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(size);
        const float n = tiledFbm(x, y, size, 4, 4, seed) * 0.5f + 0.5f;
        // Halving n keeps the roadway at most about halfway to fresh snow, so the banks stand out.
        Rgba c = mix(packed, fresh, n * 0.5f);
        // The tyres' tracks: pressed darker and glazed, with the tread's ribs across them.
        const float t = track(u + 0.008f * tiledFbm(x, y, size, 2, 2, seed + 2));
        // The rib count must be whole for the pattern to join along the road; 48 ribs on 256
        // pixels are about 5.3 pixels each.
        const float ribs = 0.5f + 0.5f * std::sin(static_cast<float>(y) / static_cast<float>(size) * 2 * kPi * 48);
        c = mix(c, tyre, t * (0.55f + 0.15f * ribs));
        // Banked snow along both edges, brighter and lumpy.
        const float bank = std::max(0.0f, std::max(0.08f - u, u - 0.92f)) / 0.08f;
        // The bank is fully fresh snow before the edge: bank reaches 2/3, and the weight 1, at u
        // of about 0.027.
        c = mix(c, fresh, std::clamp(bank * 1.5f, 0.0f, 1.0f));
        const float sparkle = speck(x, y, seed) > 0.99f ? 0.05f : 0.0f;
        return scaled(c, 1.0f + sparkle + (speck(x, y, seed + 1) - 0.5f) * 0.05f);
    });
}

Image TextureGen::gravel(int size, std::uint32_t seed) {
    const Rgba dark = rgb255(104, 100, 94), light = rgb255(170, 164, 152);
    return fill(size, [&](int x, int y) {
        const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(size);
        const float n = tiledFbm(x, y, size, 8, 4, seed) * 0.5f + 0.5f;
        // Stones: cells of their own shade.
        const float stone = speck(x / 3, y / 3, seed);
        // Broad noise and the shade of each 3 x 3 stone are added; together they can reach 1.1,
        // hence the clamp.
        Rgba c = mix(dark, light, std::clamp(n * 0.6f + stone * 0.5f, 0.0f, 1.0f));
        if (speck(x, y, seed + 7) > 0.92f) c = scaled(c, 0.7f);  // the gaps between stones
        return scaled(c, 1.0f - track(u) * 0.12f);
    });
}

Image TextureGen::concrete(int size, std::uint32_t seed) {
    const Rgba base = rgb255(168, 166, 160);
    return fill(size, [&](int x, int y) {
        const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(size);
        const float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(size);
        const float n = tiledFbm(x, y, size, 4, 4, seed);
        // Slabs of a quarter of the road's width, two to a repeat along it, with dark joints.
        const bool joint =
            std::fabs(u * 4 - std::round(u * 4)) < 0.012f || std::fabs(v * 2 - std::round(v * 2)) < 0.006f;
        // Both joint thresholds come to 0.003 of the image on either side (0.012 / 4 and 0.006 /
        // 2), so joints are equally thick both ways. At 256 pixels that catches one pixel on each
        // side; at 128 the nearest pixel centre is 0.0039 away and no joint is drawn.
        return scaled(base, (joint ? 0.62f : 1.0f) + n * 0.08f + (speck(x, y, seed) - 0.5f) * 0.08f);
    });
}

Image TextureGen::sand(int size, std::uint32_t seed) {
    const Rgba shade = rgb255(196, 164, 110), lit = rgb255(232, 206, 150);
    return fill(size, [&](int x, int y) {
        const float fx = static_cast<float>(x) / static_cast<float>(size),
                    fy = static_cast<float>(y) / static_cast<float>(size);
        // Wind ripples, wavy across the pit.
        const float warp = tiledFbm(x, y, size, 2, 3, seed) * 1.5f;
        // 12 and 2 are whole numbers of waves and the warp itself tiles, so the ripples join at
        // all four edges. A fractional count would show a seam.
        const float ripple = 0.5f + 0.5f * std::sin((fy * 12 + fx * 2 + warp) * 2 * kPi);
        // Without noise, troughs sit at 0.35 and crests at 0.85 of the way from shade to lit.
        Rgba c = mix(shade, lit,
                     std::clamp(0.35f + 0.5f * ripple + tiledFbm(x, y, size, 8, 3, seed + 1) * 0.2f, 0.0f, 1.0f));
        return scaled(c, 1.0f + (speck(x, y, seed) - 0.5f) * 0.14f);
    });
}

Image TextureGen::mud(int size, std::uint32_t seed) {
    const Rgba wet = rgb255(58, 40, 26), drier = rgb255(104, 78, 52), puddle = rgb255(44, 40, 36);
    return fill(size, [&](int x, int y) {
        const float fx = static_cast<float>(x) / static_cast<float>(size);
        const float n = tiledFbm(x, y, size, 4, 5, seed) * 0.5f + 0.5f;
        Rgba c = mix(wet, drier, std::clamp(n * 1.3f - 0.2f, 0.0f, 1.0f));
        // Puddles in the low parts, and grooves where tyres churned it.
        const float pool = std::clamp((0.42f - n) * 8.0f, 0.0f, 1.0f);
        // The pool weight is 0 from n 0.42 up and 1 from 0.295 down, so puddles get a short soft
        // rim: n 0.36 gives 0.48.
        c = mix(c, puddle, pool);
        const float groove = std::sin((fx * 6 + tiledFbm(x, y, size, 2, 2, seed + 4) * 0.6f) * 2 * kPi);
        // Only the positive half of the wave darkens, leaving flat ground between the grooves, and
        // standing water hides them.
        return scaled(c, 1.0f - 0.12f * std::max(0.0f, groove) * (1 - pool) + (speck(x, y, seed) - 0.5f) * 0.1f);
    });
}

Image TextureGen::ice(int size, std::uint32_t seed) {
    const Rgba deep = rgb255(120, 160, 196), pale = rgb255(200, 222, 238), frost = rgb255(236, 244, 250);
    return fill(size, [&](int x, int y) {
        const float n = tiledFbm(x, y, size, 2, 4, seed) * 0.5f + 0.5f;
        Rgba c = mix(deep, pale, n);
        // Cracks: thin bright lines where the noise crosses zero; frost in patches; bubbles.
        const float crack = std::fabs(tiledFbm(x, y, size, 4, 3, seed + 3));
        // The frost colour is laid on in three passes, each over the last, so a crack inside a
        // frosty patch fades into it.
        if (crack < 0.018f) c = mix(c, frost, 0.8f);
        c = mix(c, frost, std::clamp(tiledFbm(x, y, size, 8, 3, seed + 5) - 0.2f, 0.0f, 1.0f) * 0.6f);
        if (speck(x / 2, y / 2, seed) > 0.985f) c = mix(c, frost, 0.5f);
        return c;
    });
}

Image TextureGen::wood(int size, std::uint32_t seed) {
    const Rgba dark = rgb255(110, 72, 40), light = rgb255(170, 122, 74);
    return fill(size, [&](int x, int y) {
        const float warp = tiledFbm(x, y, size, 2, 3, seed) * 4.0f;
        // 24 half turns make 12 whole waves across the image, so the grain joins at the sides; the
        // warp bends it.
        const float grain = std::sin((static_cast<float>(x) / static_cast<float>(size) * 24.0f + warp) * kPi);
        const float k = 0.5f + 0.5f * grain;
        // Squaring k narrows the light bands: the midpoint 0.5 becomes 0.25, so dark wood
        // prevails.
        return scaled(mix(dark, light, k * k), 1.0f + (speck(x, y, seed) - 0.5f) * 0.08f);
    });
}

// The noise seed is fixed, so the same size and colour give the same image.
Image TextureGen::truckPaint(int size, const Rgba& colour) {
    return fill(size, [&](int x, int y) {
        const float fy = static_cast<float>(y) / static_cast<float>(size);
        const float fx = static_cast<float>(x) / static_cast<float>(size);
        // Sheen brighter towards the top of each panel.
        float k = 1.08f - 0.18f * fy + tiledFbm(x, y, size, 4, 2, 17) * 0.03f;
        const bool seam = std::fabs(fx - 0.5f) < 0.004f || fx < 0.006f || fx > 0.994f || fy < 0.006f || fy > 0.994f;
        const bool stripe = fy > 0.62f && fy < 0.68f;
        // Seams darken the shade before the stripe is blended over it, so a seam still shows
        // through the stripe, only fainter.
        if (seam) k *= 0.55f;
        Rgba c = scaled(colour, k);
        if (stripe) c = mix(c, Rgba{1, 1, 1, 1}, 0.65f);
        return c;
    });
}

}  // namespace lh::gfx
