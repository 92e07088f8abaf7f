// SPDX-License-Identifier: MIT
// Checks screenshots of the render tests, loosely (software GL differs in detail from run to
// run and machine to machine): a picture is not blank, one picture is darker than another, a
// colour covers a share of a picture.
//
//   render_check blank FILE                       exit 0 when the picture has real content
//   render_check darker DARK BRIGHT               exit 0 when DARK's mean luminance is clearly lower
//   render_check colour FILE #rrggbb MIN_PERCENT  exit 0 when that colour (give or take) covers enough
//   render_check brighter FILE LIT SIDE RATIO     exit 0 when region LIT's mean luminance is at least
//                                                 RATIO times region SIDE's; a region is x0:y0:x1:y1
//                                                 in shares of the picture from its top-left corner
//   render_check water FILE WATER GRASS           exit 0 when region WATER is blue (more blue than red
//                                                 or green, far bluer than GRASS) and not one flat fill
//   render_check moves A B MOVING STILL           exit 0 when region MOVING changes from picture A to
//                                                 B clearly, and several times more than region STILL
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/scene/Image.h"
#include "engine/scene/TextureSources.h"

namespace {

struct Stats {
    double mean = 0, deviation = 0;
};

bool load(const char* file, lh::gfx::Image& img) {
    std::string error;
    if (!lh::gfx::Image::loadPng(file, img, error)) {
        std::fprintf(stderr, "render_check: %s\n", error.c_str());
        return false;
    }
    return true;
}

double luminance(const std::uint8_t* p) { return 0.2126 * p[0] + 0.7152 * p[1] + 0.0722 * p[2]; }

Stats stats(const lh::gfx::Image& img) {
    double sum = 0, sq = 0;
    const double n = static_cast<double>(img.width()) * img.height();
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const double l = luminance(img.at(x, y));
            sum += l;
            sq += l * l;
        }
    Stats s;
    s.mean = sum / n;
    s.deviation = std::sqrt(std::max(0.0, sq / n - s.mean * s.mean));
    return s;
}

int usage() {
    std::fprintf(stderr,
                 "usage: render_check blank FILE | darker DARK BRIGHT | colour FILE #rrggbb MIN_PERCENT | "
                 "brighter FILE x0:y0:x1:y1 x0:y0:x1:y1 RATIO | water FILE WATER GRASS | moves A B MOVING STILL\n");
    return 2;
}

// A region given as shares of the picture, in pixels; false for a malformed region.
struct Region {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    double pixels() const { return static_cast<double>(x1 - x0) * (y1 - y0); }
};

bool region(const lh::gfx::Image& img, const char* text, Region& out) {
    double r[4];
    if (std::sscanf(text, "%lf:%lf:%lf:%lf", &r[0], &r[1], &r[2], &r[3]) != 4) return false;
    out = {static_cast<int>(r[0] * img.width()), static_cast<int>(r[1] * img.height()),
           static_cast<int>(r[2] * img.width()), static_cast<int>(r[3] * img.height())};
    return out.x0 >= 0 && out.y0 >= 0 && out.x1 <= img.width() && out.y1 <= img.height() && out.x1 > out.x0 &&
           out.y1 > out.y0;
}

// The mean luminance of a region given as shares of the picture; false for a malformed region.
bool regionMean(const lh::gfx::Image& img, const char* text, double& mean) {
    Region g;
    if (!region(img, text, g)) return false;
    double sum = 0;
    for (int y = g.y0; y < g.y1; ++y)
        for (int x = g.x0; x < g.x1; ++x) sum += luminance(img.at(x, y));
    mean = sum / g.pixels();
    return true;
}

// A region's mean colour (0..255 a channel) and the spread of its luminance.
struct Colour {
    double rgb[3] = {0, 0, 0};
    double deviation = 0;
};

Colour regionColour(const lh::gfx::Image& img, const Region& g) {
    Colour c;
    double sum = 0, sq = 0;
    for (int y = g.y0; y < g.y1; ++y)
        for (int x = g.x0; x < g.x1; ++x) {
            const std::uint8_t* p = img.at(x, y);
            for (int k = 0; k < 3; ++k) c.rgb[k] += p[k];
            const double l = luminance(p);
            sum += l;
            sq += l * l;
        }
    for (double& v : c.rgb) v /= g.pixels();
    const double mean = sum / g.pixels();
    c.deviation = std::sqrt(std::max(0.0, sq / g.pixels() - mean * mean));
    return c;
}

// The mean change of luminance over a region between two pictures of the same size.
double regionChange(const lh::gfx::Image& a, const lh::gfx::Image& b, const Region& g) {
    double sum = 0;
    for (int y = g.y0; y < g.y1; ++y)
        for (int x = g.x0; x < g.x1; ++x) sum += std::fabs(luminance(a.at(x, y)) - luminance(b.at(x, y)));
    return sum / g.pixels();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) return usage();
    const std::string mode = argv[1];
    lh::gfx::Image a;
    if (!load(argv[2], a)) return 1;
    if (mode == "blank" && argc == 3) {
        const Stats s = stats(a);
        std::printf("%s: %dx%d, mean luminance %.1f, deviation %.1f\n", argv[2], a.width(), a.height(), s.mean,
                    s.deviation);
        // A cleared window, a single-colour frame or a black picture has almost no spread.
        if (s.deviation < 6 || s.mean < 3) {
            std::fprintf(stderr, "render_check: %s looks blank\n", argv[2]);
            return 1;
        }
        return 0;
    }
    if (mode == "darker" && argc == 4) {
        lh::gfx::Image b;
        if (!load(argv[3], b)) return 1;
        const Stats dark = stats(a), bright = stats(b);
        std::printf("%s mean %.1f, %s mean %.1f\n", argv[2], dark.mean, argv[3], bright.mean);
        if (!(dark.mean < bright.mean * 0.75)) {
            std::fprintf(stderr, "render_check: %s is not clearly darker than %s\n", argv[2], argv[3]);
            return 1;
        }
        return 0;
    }
    if (mode == "colour" && argc == 5) {
        lh::gfx::Rgba c;
        if (!lh::gfx::parseHexColour(argv[3], c)) return usage();
        const double want[3] = {c.r * 255.0, c.g * 255.0, c.b * 255.0};
        const double minPercent = std::atof(argv[4]);
        long hits = 0;
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x) {
                const std::uint8_t* p = a.at(x, y);
                bool near = true;
                for (int k = 0; k < 3; ++k) near = near && std::fabs(p[k] - want[k]) <= 28;
                hits += near ? 1 : 0;
            }
        const double percent = 100.0 * static_cast<double>(hits) / (static_cast<double>(a.width()) * a.height());
        std::printf("%s: %.2f%% of the picture is near %s\n", argv[2], percent, argv[3]);
        if (percent < minPercent) {
            std::fprintf(stderr, "render_check: %s: %s covers %.2f%%, expected at least %.2f%%\n", argv[2], argv[3],
                         percent, minPercent);
            return 1;
        }
        return 0;
    }
    if (mode == "brighter" && argc == 6) {
        double lit = 0, side = 0;
        if (!regionMean(a, argv[3], lit) || !regionMean(a, argv[4], side)) return usage();
        const double ratio = std::atof(argv[5]);
        std::printf("%s: region %s mean %.1f, region %s mean %.1f\n", argv[2], argv[3], lit, argv[4], side);
        if (!(lit >= side * ratio) || lit < 3) {
            std::fprintf(stderr, "render_check: %s: %s is not %.2f times as bright as %s\n", argv[2], argv[3], ratio,
                         argv[4]);
            return 1;
        }
        return 0;
    }
    if (mode == "water" && argc == 5) {
        Region w, g;
        if (!region(a, argv[3], w) || !region(a, argv[4], g)) return usage();
        const Colour water = regionColour(a, w), grass = regionColour(a, g);
        std::printf("%s: water rgb %.0f %.0f %.0f (spread %.1f), grass rgb %.0f %.0f %.0f\n", argv[2], water.rgb[0],
                    water.rgb[1], water.rgb[2], water.deviation, grass.rgb[0], grass.rgb[1], grass.rgb[2]);
        const double blueness = water.rgb[2] - std::max(water.rgb[0], water.rgb[1]);
        const double grassBlueness = grass.rgb[2] - std::max(grass.rgb[0], grass.rgb[1]);
        // Ripples and the sky's sheen give water a spread; a flat slab of one colour has none.
        if (blueness < 10 || blueness < grassBlueness + 30 || water.deviation < 3) {
            std::fprintf(stderr, "render_check: %s: %s does not look like water beside %s\n", argv[2], argv[3],
                         argv[4]);
            return 1;
        }
        return 0;
    }
    if (mode == "moves" && argc == 6) {
        lh::gfx::Image b;
        if (!load(argv[3], b)) return 1;
        Region m, s;
        if (b.width() != a.width() || b.height() != a.height() || !region(a, argv[4], m) || !region(a, argv[5], s))
            return usage();
        const double moving = regionChange(a, b, m), still = regionChange(a, b, s);
        std::printf("%s -> %s: region %s changes %.2f, region %s %.2f\n", argv[2], argv[3], argv[4], moving, argv[5],
                    still);
        if (moving < 1.0 || moving < 3 * still) {
            std::fprintf(stderr, "render_check: %s does not move between %s and %s\n", argv[4], argv[2], argv[3]);
            return 1;
        }
        return 0;
    }
    return usage();
}
