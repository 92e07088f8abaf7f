// SPDX-License-Identifier: MIT
// A level's own ground: reading its pictures, and its height under a point.
#include "engine/scene/GroundPatch.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/scene/AssetLibrary.h"
#include "engine/scene/Image.h"

namespace lh {

namespace {

// A file named by a scene: relative to the assets folder and inside it, as textures are.
bool insideAssets(const std::string& name, std::string& error) {
    if (name.empty()) {
        error = "names no file";
        return false;
    }
    const std::filesystem::path rel(name);
    bool up = false;
    // Compares whole path components, so "a..b.png" passes, while "x/../y.png" is refused even
    // though it would lead back inside.
    for (const auto& part : rel) up = up || part == "..";
    if (rel.is_absolute() || up) {
        error = "\"" + name + "\" must be a file inside the assets folder, named relative to it";
        return false;
    }
    return true;
}

}  // namespace

// Finds the cell under the point, then the plane of whichever of its two triangles holds it. The
// cut must stay the same as in GroundMesh's piece(), or things placed by this height would float
// above or sink into the ground drawn at full detail.
float GroundGrid::heightAt(float localX, float localZ, float sizeX, float sizeZ) const {
    if (columns < 2 || rows < 2 || sizeX <= 0 || sizeZ <= 0) return 0;
    // A point outside the patch gets the height of the nearest edge.
    const float fx = std::clamp(localX / sizeX, 0.0f, 1.0f) * static_cast<float>(columns - 1);
    const float fz = std::clamp(localZ / sizeZ, 0.0f, 1.0f) * static_cast<float>(rows - 1);
    // On the far edge fx is columns - 1, which starts no cell; the last cell is used with tx = 1.
    // With 5 columns, fx = 4 gives c = 3.
    const int c = std::min(static_cast<int>(fx), columns - 2), r = std::min(static_cast<int>(fz), rows - 2);
    const float tx = fx - static_cast<float>(c), tz = fz - static_cast<float>(r);
    const float h10 = at(c + 1, r), h01 = at(c, r + 1);
    // The triangle at the least corner: heights h00 = 2, h10 = 4, h01 = 6 at tx = tz = 0.25 give 2
    // + 0.5 + 1 = 3.5.
    if (tx + tz <= 1) {
        const float h00 = at(c, r);
        return h00 + (h10 - h00) * tx + (h01 - h00) * tz;
    }
    const float h11 = at(c + 1, r + 1);
    // The other triangle, measured back from h11. Where tx + tz = 1 both formulas give h10 * tx +
    // h01 * tz, so the height does not jump at the cut.
    return h11 + (h01 - h11) * (1 - tx) + (h10 - h11) * (1 - tz);
}

bool loadGroundGrid(const std::filesystem::path& heightsFile, const std::filesystem::path& lookFile, float low,
                    float range, GroundGrid& out, std::string& error, bool* lookFailed) {
    if (lookFailed) *lookFailed = false;
    std::vector<std::uint16_t> grey;
    int w = 0, h = 0;
    if (!gfx::Image::loadGrey16(heightsFile, grey, w, h, error)) return false;
    if (w < 2 || h < 2) {
        error = heightsFile.string() + ": needs at least 2 x 2 heights, not " + std::to_string(w) + " x " +
                std::to_string(h);
        return false;
    }
    gfx::Image look;
    // Raised before the look is read and lowered only on success, so any return in between tells
    // the caller which of the two files to blame.
    if (lookFailed) *lookFailed = true;
    if (!gfx::Image::loadPng(lookFile, look, error)) return false;
    // The copy of the look below takes four bytes for each height, so the sizes must agree before
    // it.
    if (look.width() != w || look.height() != h) {
        error = lookFile.string() + ": is " + std::to_string(look.width()) + " x " + std::to_string(look.height()) +
                ", its heights " + std::to_string(w) + " x " + std::to_string(h);
        return false;
    }
    GroundGrid g;
    g.columns = w;
    g.rows = h;
    g.heights.resize(grey.size());
    // Grey 0 is low and 65535 is low + range: with low -2 and range 10, grey 13107 is a fifth of
    // the way up, at height 0.
    for (std::size_t i = 0; i < grey.size(); ++i) g.heights[i] = low + static_cast<float>(grey[i]) / 65535.0f * range;
    const auto [lo, hi] = std::minmax_element(g.heights.begin(), g.heights.end());
    g.lowest = *lo;
    g.highest = *hi;
    g.look.assign(look.pixels(), look.pixels() + grey.size() * 4);
    // Filled only here, so a failed load leaves out as it was.
    out = std::move(g);
    if (lookFailed) *lookFailed = false;
    return true;
}

std::shared_ptr<const GroundGrid> GroundPatch::grid() const {
    if (tried_) return grid_;
    // Set before the work, so a failure is remembered too: the files are read and the error logged
    // once, and later changes to size or file names are not picked up here.
    tried_ = true;
    std::string field, error;
    // A height range of 0 is allowed and gives flat ground at low.
    if (size.x <= 0 || size.z <= 0 || size.y < 0) {
        field = "size";
        error = "needs a length and a breadth above 0 and a height range of at least 0";
    } else if (!insideAssets(heights, error)) {
        field = "heights";
    } else if (!insideAssets(look, error)) {
        field = "look";
    } else {
        const std::filesystem::path dir = engine().assets().assetsDir();
        auto g = std::make_shared<GroundGrid>();
        bool lookFailed = false;
        if (loadGroundGrid(dir / heights, dir / look, low, size.y, *g, error, &lookFailed)) grid_ = std::move(g);
        else field = lookFailed ? "look" : "heights";
    }
    if (!grid_) log().error("GroundPatch on " + object().path() + ": " + field + ": " + error + "; no ground here");
    return grid_;
}

// The object's position is the corner of least x and z, not the middle: at x 10 with size.x 50 the
// area runs from 10 to 60. Rotation and scale play no part.
GroundPatch::Area GroundPatch::area() const {
    const Vec3 p = object().worldPosition();
    return Area{p.x, p.z, p.x + size.x, p.z + size.z};
}

}  // namespace lh
