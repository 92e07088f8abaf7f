// SPDX-License-Identifier: MIT
// Builds low-poly meshes on the CPU (no GL): boxes, cylinders, wheels, ramps, trees, rocks,
// buildings, a flat guidance arrow, road ribbons, and terrain tiles from a height grid.
// Parts are appended to one MeshData, so a whole truck body can be one mesh. Faceted parts get one
// normal per face, which is what gives the game its flat-shaded look.
#pragma once

#include <cstdint>  // seeds, weights
#include <vector>

#include "engine/core/Math.h"  // Vec3
#include "engine/scene/MeshData.h"
#include "engine/scene/RenderMath.h"  // Mat4, Rgba

namespace lh::gfx {

class MeshBuilder {
public:
    // State applied to every part added afterwards.
    void setColor(const Rgba& c);
    // Positions by m, normals by its inverse transpose; a mirroring m (negative determinant) also
    // turns the winding round, so faces keep facing out.
    void setTransform(const Mat4& m);
    const Mat4& transform() const { return transform_; }

    // Low level: one vertex (already in local coordinates) and one triangle of vertex indices.
    std::uint32_t addVertex(const Vec3& p, const Vec3& n, float u, float v);
    void addIndexedTriangle(std::uint32_t i0, std::uint32_t i1, std::uint32_t i2);
    // Flat triangle / quad with their own face normal, cross(b - a, c - a), which must point out
    // of the front. Quad uvs run (0,0) (1,0) (1,1) (0,1).
    void addTriangle(const Vec3& a, const Vec3& b, const Vec3& c);
    void addQuad(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d);

    // Axis-aligned box around center; every face maps the whole texture.
    void addBox(const Vec3& center, const Vec3& size);
    // Upright cylinder standing on baseCenter (axis +y). smooth: shared side normals (round
    // look); otherwise faceted.
    void addCylinder(const Vec3& baseCenter, float radius, float height, int segments, bool smooth = true);
    void addCone(const Vec3& baseCenter, float radius, float height, int segments);
    // Sphere of rings x segments; smooth shares normals, otherwise each face is flat.
    void addSphere(const Vec3& center, float radius, int rings = 8, int segments = 12, bool smooth = true);
    // Flat rectangle facing up (+y), uvs 0..1 over it.
    void addPlane(const Vec3& center, float sizeX, float sizeZ);
    // Wheel with its axle along x: a dark tyre and a light hub on both sides.
    void addWheel(const Vec3& center, float radius, float width, int segments = 16);
    // Wedge standing on baseCenter: size.x wide, rising from 0 at -z to size.y at +z.
    void addRamp(const Vec3& baseCenter, const Vec3& size);
    // A tree standing on base: a pine of stacked cones for an even seed, a round broadleaf for an
    // odd one, its proportions and shade varied by the seed. Sets its own colours and restores
    // the current one.
    void addTree(const Vec3& base, float height, std::uint32_t seed);
    // A jittered, flattened icosahedron in the current colour.
    void addRock(const Vec3& center, float radius, std::uint32_t seed);
    // A block with a roof slab and rows of windows; walls in the current colour.
    void addBuilding(const Vec3& baseCenter, const Vec3& size, int floors);
    // Flat arrow lying on the xz plane, pointing +z, its bottom at center.y.
    void addArrow(const Vec3& center, float length, float width, float thickness);
    // Strip of the given width along a centreline (up = +y), facing up; u runs 0..1 across,
    // v counts texture repeats along the strip (one per metresPerRepeat).
    void addRibbon(const Vec3* centreline, int count, float width, float metresPerRepeat);

    const MeshData& data() const { return data_; }
    MeshData take();  // moves the mesh out and starts empty
    void clear() { data_.clear(); }

    // A terrain tile: cols x rows samples covering sizeX by sizeZ, corner at the origin (the
    // tile's position is its least-x, least-z corner). heights[row * cols + col], col along x,
    // row along z; y = height * heightScale. Smooth normals. weights, when given, holds 4 bytes
    // per sample (layer 0..3) and goes into the vertex colours; otherwise layer 0 gets all.
    // Fewer than 2x2 samples or a size mismatch gives an empty mesh.
    static MeshData terrainGrid(const std::vector<float>& heights, int cols, int rows, float sizeX, float sizeZ,
                                float heightScale, const std::vector<std::uint8_t>* weights = nullptr);
    // Layer weights for a tile without painted ones: layer 0 on flat ground, 1 on slopes, 2 on the
    // high parts, 3 in scattered patches. 4 bytes per sample summing to 255.
    static std::vector<std::uint8_t> autoTerrainWeights(const std::vector<float>& heights, int cols, int rows,
                                                        float sizeX, float sizeZ, float heightScale);

private:
    // Flat triangle turned so its normal faces along hint.
    void addTriangleFacing(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& hint);

    MeshData data_;
    Mat4 transform_;
    float normalMatrix_[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    bool mirrored_ = false;
    std::uint8_t color_[4] = {255, 255, 255, 255};
};

}  // namespace lh::gfx
