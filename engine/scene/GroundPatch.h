// SPDX-License-Identifier: MIT
// A level's own piece of ground, shaped round its roads: a grid of heights read from a 16-bit grey
// PNG and the ground's look from an RGBA PNG of the same size, laid along the world axes from its
// object's position (the corner of least x and least z) over `size`. It is drawn with the texture
// layers of the terrain data it names, so it takes a level's greenery or snow together with the
// shared ground round it; it is solid (a heightfield of its own); and the shared terrain tiles
// under its rectangle give way to it: they are neither drawn nor solid there. The level generator
// makes its edges meet the shared ground, so no seam shows.
//
//   {"type": "GroundPatch", "heights": "prefabs/levels/ground01.png", "look": "prefabs/levels/look01.png",
//    "size": [400, 60, 350], "low": -20, "layers": "Hills", "surface": "grass"}
//
// Sample (i, j) of the pictures, column i from the left and row j from the top, lies at
// (x + i * size.x / (columns - 1), z + j * size.z / (rows - 1)): the top row is the patch's edge of
// least z. Its height above the object is low + grey / 65535 * size.y. The look's red, green and
// blue are the weights of the first three texture layers; its alpha how wet the ground is (0 dry,
// 255 under deep water), which darkens it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/AssetFields.h"
#include "engine/scene/DrawnComponent.h"
#include "engine/scene/Surface.h"
#include "engine/scene/TerrainData.h"

namespace lh {

// The ground of a patch as read from its files: heights in metres above the patch's object, row by
// row from its least-z edge, and four look bytes per sample.
struct GroundGrid {
    int columns = 0, rows = 0;
    std::vector<float> heights;
    std::vector<std::uint8_t> look;
    float lowest = 0, highest = 0;

    float at(int column, int row) const { return heights[static_cast<std::size_t>(row) * columns + column]; }
    // Height at a point of the patch, metres from its corner, as its triangles have it (each cell
    // cut from its corner of greatest x and least z to the one of least x and greatest z, as the
    // renderer and the physics both cut it); points outside are held to the edge.
    float heightAt(float localX, float localZ, float sizeX, float sizeZ) const;
};

class GroundPatch : public DrawnComponent {
public:
    void accept(FrameVisitor& frame) const override { frame.visit(*this); }

    std::string heights;                  // 16-bit grey PNG under the assets folder
    std::string look;                     // RGBA PNG of the same size: layer weights and wetness
    Vec3 size{100, 10, 100};              // metres along x and z; y: the height of the brightest grey
    float low = 0;                        // metres above the object of the darkest grey
    std::shared_ptr<TerrainData> layers;  // whose texture layers it is drawn with
    Surface surface = Surface::Grass;     // what its ground is to the tyres
    bool cutsTerrain = true;              // the terrain tiles under it give way

    // The grid, read on first use; nullptr when a file is missing or bad (said once, on one line
    // naming the object, the field and what is wrong).
    std::shared_ptr<const GroundGrid> grid() const;

    // Its rectangle on the ground plane: least and greatest x and z.
    struct Area {
        float minX = 0, minZ = 0, maxX = 0, maxZ = 0;
        bool operator==(const Area&) const = default;
        bool contains(float x, float z, float margin = 0) const {
            return x > minX + margin && x < maxX - margin && z > minZ + margin && z < maxZ - margin;
        }
    };
    Area area() const;

    static void reflect(TypeBuilder<GroundPatch>& t) {
        t.field("heights", &GroundPatch::heights)
            .field("look", &GroundPatch::look)
            .field("size", &GroundPatch::size)
            .field("low", &GroundPatch::low)
            .field("layers", &GroundPatch::layers)
            .field("surface", &GroundPatch::surface)
            .field("cutsTerrain", &GroundPatch::cutsTerrain);
    }

private:
    mutable std::shared_ptr<const GroundGrid> grid_;
    mutable bool tried_ = false;
};

// Reads a patch's pictures: heights from a 16-bit grey PNG (low + grey / 65535 * range metres) and
// the look from an RGBA PNG of the same size. False with what is wrong in `error`, and whether it
// is the look that is wrong in `lookFailed`.
bool loadGroundGrid(const std::filesystem::path& heightsFile, const std::filesystem::path& lookFile, float low,
                    float range, GroundGrid& out, std::string& error, bool* lookFailed = nullptr);

}  // namespace lh
