// SPDX-License-Identifier: MIT
// Built-in meshes fill the unit sizes scenes and colliders assume; texture sources give pictures
// or clear errors.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>

#include "engine/scene/BuiltinMeshes.h"
#include "engine/scene/TextureSources.h"
#include "tests/TestEngine.h"

namespace {

// Axis-aligned extent of a mesh. The corners start inverted, so the first vertex replaces both; a
// mesh without vertices keeps lo at 1e9 and hi at -1e9, which fails the range checks below.
struct Bounds {
    lh::Vec3 lo{1e9f, 1e9f, 1e9f}, hi{-1e9f, -1e9f, -1e9f};
};

// Looks at the vertex positions and ignores the indices, so a vertex that no triangle uses still
// widens the result.
Bounds boundsOf(const lh::gfx::MeshData& m) {
    Bounds b;
    for (const auto& v : m.vertices) {
        b.lo = {std::min(b.lo.x, v.position.x), std::min(b.lo.y, v.position.y), std::min(b.lo.z, v.position.z)};
        b.hi = {std::max(b.hi.x, v.position.x), std::max(b.hi.y, v.position.y), std::max(b.hi.z, v.position.z)};
    }
    return b;
}

TEST(BuiltinMeshes, ShapesFillTheUnitCubeTheirCollidersUse) {
    struct Row {
        const char* name;
        float yLo, yHi;   // expected vertical extent
        float halfWidth;  // expected largest |x|, |z| (within a tolerance)
    };
    // The plane is flat, so both its heights are 0. Wheel and building may reach past the half
    // unit: with the 0.02 tolerance their limits are 0.54 and 0.67.
    const Row rows[] = {{"box", -0.5f, 0.5f, 0.5f},     {"cylinder", -0.5f, 0.5f, 0.5f},  {"wheel", -0.5f, 0.5f, 0.52f},
                        {"ramp", -0.5f, 0.5f, 0.5f},    {"sphere", -0.5f, 0.5f, 0.5f},    {"plane", 0.0f, 0.0f, 0.5f},
                        {"arrow", -0.05f, 0.05f, 0.5f}, {"building", -0.5f, 0.5f, 0.65f}, {"ring", -0.5f, 0.5f, 0.5f}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        lh::gfx::MeshData m;
        ASSERT_TRUE(lh::gfx::builtinMesh(r.name, m));
        ASSERT_FALSE(m.indices.empty());
        const Bounds b = boundsOf(m);
        EXPECT_NEAR(b.lo.y, r.yLo, 0.02f);
        // The top has a looser tolerance than the bottom: a box may end anywhere from 0.4 to 0.6,
        // while its base must lie within 0.02 of -0.5.
        EXPECT_NEAR(b.hi.y, r.yHi, 0.1f);
        // The low corners are negated so that the four sides compare as distances from the centre:
        // x from -0.52 to 0.5 gives 0.52.
        const float half = std::max({-b.lo.x, b.hi.x, -b.lo.z, b.hi.z});
        EXPECT_LE(half, r.halfWidth + 0.02f);
        // The lower limit catches a mesh that is far too small, which the upper limit alone would
        // accept.
        EXPECT_GE(half, 0.4f);
    }
}

TEST(BuiltinMeshes, TreesAndRocksStandWhereLevelsPutThem) {
    lh::gfx::MeshData tree, rock;
    ASSERT_TRUE(lh::gfx::builtinMesh("tree", tree));
    const Bounds t = boundsOf(tree);
    // Unlike the shapes centred on their origin, a tree has its base at y = 0, so an object placed
    // at ground height needs no offset.
    EXPECT_NEAR(t.lo.y, 0, 1e-4);  // on the ground at its object's position
    EXPECT_NEAR(t.hi.y, 1, 0.05f);
    ASSERT_TRUE(lh::gfx::builtinMesh("rock", rock));
    const Bounds r = boundsOf(rock);
    // A rock is held to an outer range only; its exact height is left free.
    EXPECT_GT(r.lo.y, -0.6f);
    EXPECT_LT(r.hi.y, 0.6f);
}

TEST(BuiltinMeshes, TheRingIsOpenInTheMiddle) {
    // A checkpoint gate: the truck must be seen through it, so nothing may lie near its axis.
    lh::gfx::MeshData m;
    ASSERT_TRUE(lh::gfx::builtinMesh("ring", m));
    // The ring's axis is y, so the distance is taken in x and z. With the outer edge near 0.5, the
    // band is about 0.1 wide.
    for (const auto& v : m.vertices) ASSERT_GT(std::hypot(v.position.x, v.position.z), 0.4f);
}

TEST(BuiltinMeshes, UnknownNamesAndModelFiles) {
    lh::gfx::MeshData m;
    EXPECT_FALSE(lh::gfx::builtinMesh("teapot", m));
    // A failed lookup must leave the caller's mesh as it was, here empty.
    EXPECT_TRUE(m.vertices.empty());
    EXPECT_TRUE(lh::gfx::isModelFile("models/truck.gltf"));
    // A bare extension has no file name before it and does not count as a model.
    EXPECT_FALSE(lh::gfx::isModelFile(".gltf"));
    EXPECT_FALSE(lh::gfx::isModelFile("box"));
}

TEST(BuiltinMeshes, BuildingsKeepWindowsAtStoreySize) {
    lh::gfx::MeshData small, tall;
    lh::gfx::buildingMesh({6, 3, 6}, small);
    lh::gfx::buildingMesh({6, 12, 6}, tall);
    // The height grows fourfold, from 3 to 12. Stretching one mesh would keep the vertex count, so
    // more than three times as many shows that storeys are added instead.
    EXPECT_GT(tall.vertices.size(), small.vertices.size() * 3);
    // The mesh is built at its real size around its centre: a height of 12 puts the base at -6.
    EXPECT_NEAR(boundsOf(tall).lo.y, -6, 1e-3);
}

TEST(TextureSources, RecipesAndFiles) {
    // Stands in for the assets folder that relative texture paths are resolved against.
    const auto dir = lhtest::makeTempDir();
    std::filesystem::create_directories(dir / "textures");
    lh::gfx::Image red(4, 2);
    std::string error;
    ASSERT_TRUE(red.savePng(dir / "textures" / "red.png", error)) << error;
    // This file exists but does not decode, a different failure from the missing.png row, where
    // there is nothing to open.
    std::ofstream(dir / "textures" / "broken.png") << "not a picture";

    struct Row {
        const char* source;
        bool ok;
        // Checked only for rows that must fail; the successful ones leave it empty.
        const char* errorPart;
    };
    const Row rows[] = {
        {"gen:grass", true, ""},
        {"gen:grass-dark", true, ""},
        {"gen:snow-ice", true, ""},
        {"gen:paint:#c0392b", true, ""},
        {"gen:checker:#ff0000:#ffffff", true, ""},
        {"textures/red.png", true, ""},
        {"gen:lava", false, "unknown texture recipe \"gen:lava\""},
        {"gen:paint:#12", false, "needs a colour"},
        {"gen:paint", false, "needs a colour"},
        {"gen:grass:extra", false, "takes no arguments"},
        {"textures/missing.png", false, "missing.png"},
        {"textures/broken.png", false, "broken.png"},
        {"../secret.png", false, "inside the assets folder"},
        {"/etc/passwd", false, "relative to the assets folder"},
        {"", false, "empty"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.source);
        lh::gfx::Image img;
        std::string err;
        EXPECT_EQ(lh::gfx::imageFromSource(r.source, dir, img, err), r.ok) << err;
        if (r.ok) {
            EXPECT_FALSE(img.empty());
        } else {
            EXPECT_NE(err.find(r.errorPart), std::string::npos) << err;
        }
    }
    lh::gfx::Image img;
    ASSERT_TRUE(lh::gfx::imageFromSource("gen:paint:#2e6fd8", dir, img, error));
    // A paint picture is mostly its colour.
    const std::uint8_t* p = img.at(img.width() / 3, img.height() / 3);
    // The colour has red 0x2e (46) and blue 0xd8 (216), so blue must exceed red at the sampled
    // pixel even if the recipe shades it.
    EXPECT_GT(p[2], p[0]);
    std::filesystem::remove_all(dir);
}

TEST(TextureSources, GroundTilesPaintCoversOnce) {
    EXPECT_TRUE(lh::gfx::sourceTiles("gen:asphalt"));
    EXPECT_TRUE(lh::gfx::sourceTiles("gen:grass-dark"));
    // Paint is a "gen:" recipe as well, so the prefix alone does not decide whether a source
    // tiles.
    EXPECT_FALSE(lh::gfx::sourceTiles("gen:paint:#ffffff"));
    EXPECT_FALSE(lh::gfx::sourceTiles("textures/logo.png"));
}

}  // namespace
