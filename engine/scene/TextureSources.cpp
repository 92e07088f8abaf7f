// SPDX-License-Identifier: MIT
// Texture asset sources: the generator recipes and PNG files.
#include "engine/scene/TextureSources.h"

#include <cctype>   // isxdigit
#include <cstdlib>  // strtol
#include <vector>

#include "engine/scene/TextureGen.h"

namespace lh::gfx {

namespace {

// Edge in pixels of the ground, surface and wood pictures. Like kPaintSize it is a power of two,
// which the generator tiles best.
constexpr int kGroundSize = 256;
constexpr int kPaintSize = 128;

// Keeps empty pieces, so the result has at least one element and a trailing colon counts:
// "gen:grass:" gives "gen", "grass" and "", three parts, which noArguments in generated() then
// refuses.
std::vector<std::string> splitColon(const std::string& s) {
    std::vector<std::string> parts;
    size_t begin = 0;
    while (true) {
        size_t end = s.find(':', begin);
        // The last piece has no colon after it, so substr takes everything to the end.
        parts.push_back(s.substr(begin, end == std::string::npos ? std::string::npos : end - begin));
        if (end == std::string::npos) break;
        begin = end + 1;
    }
    return parts;
}

// Scales the first three bytes of each pixel in place; any byte after them keeps its value.
// Factors must not be negative, as only the upper end is clamped.
void tint(Image& img, float r, float g, float b) {
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            std::uint8_t* p = img.at(x, y);
            auto f = [](std::uint8_t v, float k) {
                float s = static_cast<float>(v) * k;
                // A factor above 1 can pass 255, and converting such a float to a byte is
                // undefined, so it is capped first: 250 * 1.05 = 262.5 becomes 255. Fractions are
                // cut off.
                return static_cast<std::uint8_t>(s > 255 ? 255 : s);
            };
            p[0] = f(p[0], r);
            p[1] = f(p[1], g);
            p[2] = f(p[2], b);
        }
}

// The pictures of the roads' tops and the hazards: one recipe each.
using Recipe = Image (*)(int);
Recipe surfaceRecipe(const std::string& kind) {
    // The lambdas are needed because a plain function pointer carries no default arguments; each
    // one calls its generator with the default seed and converts to Recipe.
    static const std::pair<const char*, Recipe> kRecipes[] = {
        {"dirt-track", [](int n) { return TextureGen::dirtTrack(n); }},
        {"snow-track", [](int n) { return TextureGen::snowTrack(n); }},
        {"gravel", [](int n) { return TextureGen::gravel(n); }},
        {"concrete", [](int n) { return TextureGen::concrete(n); }},
        {"sand", [](int n) { return TextureGen::sand(n); }},
        {"mud", [](int n) { return TextureGen::mud(n); }},
        {"ice", [](int n) { return TextureGen::ice(n); }},
    };
    for (const auto& [name, recipe] : kRecipes)
        if (kind == name) return recipe;
    // Null makes the caller's else-if fall through to the recipes that take colours.
    return nullptr;
}

// parts[0] is "gen", parts[1] the recipe and the rest its arguments. out is assigned only after
// the arguments pass, so a refused source leaves it untouched.
bool generated(const std::vector<std::string>& parts, Image& out, std::string& error) {
    const std::string& kind = parts.size() > 1 ? parts[1] : std::string();
    auto colourAt = [&](size_t i, Rgba& c) {
        if (i < parts.size() && parseHexColour(parts[i], c)) return true;
        error = "gen:" + kind + " needs a colour #rrggbb" + (i < parts.size() ? ", not \"" + parts[i] + "\"" : "");
        return false;
    };
    auto noArguments = [&] {
        if (parts.size() == 2) return true;
        error = "gen:" + kind + " takes no arguments";
        return false;
    };
    if (kind == "grass" || kind == "grass-dark") {
        if (!noArguments()) return false;
        // The dark variant gets its own seed as well as a tint, so its pattern is not just the
        // plain grass dimmed.
        out = TextureGen::grass(kGroundSize, kind == "grass" ? 1 : 9);
        if (kind == "grass-dark") tint(out, 0.72f, 0.8f, 0.7f);
    } else if (kind == "snow" || kind == "snow-ice") {
        if (!noArguments()) return false;
        out = TextureGen::snow(kGroundSize, kind == "snow" ? 2 : 12);
        if (kind == "snow-ice") tint(out, 0.86f, 0.95f, 1.05f);
    } else if (kind == "dirt" || kind == "rock" || kind == "asphalt" || kind == "road" || kind == "wood") {
        if (!noArguments()) return false;
        out = kind == "dirt"      ? TextureGen::dirt(kGroundSize)
              : kind == "rock"    ? TextureGen::rock(kGroundSize)
              : kind == "asphalt" ? TextureGen::asphalt(kGroundSize)
              : kind == "road"    ? TextureGen::road(kGroundSize)
                                  : TextureGen::wood(kGroundSize);
    } else if (const auto surface = surfaceRecipe(kind)) {
        if (!noArguments()) return false;
        out = surface(kGroundSize);
    } else if (kind == "paint") {
        Rgba c;
        if (!colourAt(2, c)) return false;
        out = TextureGen::truckPaint(kPaintSize, c);
    } else if (kind == "solid") {
        Rgba c;
        if (!colourAt(2, c)) return false;
        out = TextureGen::solid(16, c);
    } else if (kind == "checker") {
        Rgba a, b;
        // The || stops at the first bad colour, so error describes that one and the second is not
        // parsed.
        if (!colourAt(2, a) || !colourAt(3, b)) return false;
        out = TextureGen::checker(64, 8, a, b);
    } else {
        error = "unknown texture recipe \"gen:" + kind + "\"";
        return false;
    }
    return true;
}

}  // namespace

bool parseHexColour(const std::string& text, Rgba& out) {
    if (text.size() != 7 || text[0] != '#') return false;
    // strtol alone would also accept a sign, leading spaces or "0x", so each digit is checked
    // first. The cast matters because isxdigit is undefined for negative char values.
    for (size_t i = 1; i < 7; ++i)
        if (!std::isxdigit(static_cast<unsigned char>(text[i]))) return false;
    const long v = std::strtol(text.c_str() + 1, nullptr, 16);
    // Red is in the top byte: "#ff8000" gives 255, 128, 0.
    out = rgb255(static_cast<int>((v >> 16) & 255), static_cast<int>((v >> 8) & 255), static_cast<int>(v & 255));
    return true;
}

bool sourceTiles(const std::string& source) {
    // These are prefixes, so variants and arguments match too: "gen:snow" also covers
    // "gen:snow-ice" and "gen:snow-track", and "gen:checker" matches whatever its colours.
    for (const char* s : {"gen:grass", "gen:snow", "gen:dirt", "gen:rock", "gen:asphalt", "gen:road", "gen:checker",
                          "gen:gravel", "gen:concrete", "gen:sand", "gen:mud", "gen:ice"})
        if (source.rfind(s, 0) == 0) return true;
    return false;
}

bool imageFromSource(const std::string& source, const std::filesystem::path& assetsDir, Image& out,
                     std::string& error) {
    if (source.rfind("gen:", 0) == 0) return generated(splitColon(source), out, error);
    // An empty path would pass both checks below and name the assets folder itself.
    if (source.empty()) {
        error = "empty texture source";
        return false;
    }
    // A file: relative to the assets folder and inside it (a scene cannot point the game at
    // arbitrary files on the player's disk).
    const std::filesystem::path rel(source);
    // Joining an absolute path with operator/ would discard assetsDir.
    if (rel.is_absolute()) {
        error = "\"" + source + "\": texture files are named relative to the assets folder";
        return false;
    }
    // Compares whole path components, so "a/../b.png" is refused while "a..b.png" is allowed.
    for (const auto& part : rel)
        if (part == "..") {
            error = "\"" + source + "\": a texture file must stay inside the assets folder";
            return false;
        }
    // Loaded into a local first, so a failed load leaves the caller's picture as it was.
    Image img;
    if (!Image::loadPng(assetsDir / rel, img, error)) return false;
    out = std::move(img);
    return true;
}

}  // namespace lh::gfx
