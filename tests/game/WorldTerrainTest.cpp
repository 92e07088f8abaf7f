// SPDX-License-Identifier: MIT
// The terrain grid that follows the player: the nine tiles laid at scene start, the inclusive
// scan and its tie-breaks, shifts straight and diagonal, frames on no tile, shared data, and the
// set-up errors. Tiles are 100 × 50 and the source sits away from the origin, so a swapped axis
// or sign shows.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/scene/Terrain.h"
#include "game/world/infiniteTerrain.h"
#include "tests/TestEngine.h"

namespace {

using lh::Terrain;
using lh::Vec3;

constexpr float kSx = 100, kSz = 50;
const Vec3 kSource{1000, 5, -2000};  // the scene's terrain: the first centre

std::string sceneJson(bool withTerrain = true, const std::string& player = "\"/Player\"") {
    std::string terrain = withTerrain ? R"({"type": "Terrain", "data": "Ground"}, )" : "";
    return R"({"name": "grid", "terrainData": {"Ground": {"size": [100, 10, 50], "resolution": 5}},
      "objects": [
        {"name": "Terrain", "tag": "Ground", "position": [1000, 5, -2000],
         "components": [)" +
           terrain + R"({"type": "infiniteTerrain", "PlayerObject": )" + player + R"(}]},
        {"name": "Player", "position": [1050, 0, -1975]}
      ]})";
}

class WorldTerrain : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(te.loadScene(sceneJson()), "");
        te.frames(1);
        grid = te.find("/Terrain")->getComponent<game::infiniteTerrain>();
        player = te.find("/Player");
        ASSERT_NE(grid->cell(0, 0), nullptr);
    }

    Terrain* cell(int i, int j) const { return grid->cell(i, j); }
    Vec3 corner(int i, int j) const { return cell(i, j)->object().worldPosition(); }
    std::array<Terrain*, 9> snapshot() const {
        std::array<Terrain*, 9> s{};
        for (int k = 0; k < 9; ++k) s[k] = cell(k / 3, k % 3);
        return s;
    }
    // Where cell [i,j] must stand around the centre tile.
    void expectLaidOut() const {
        const Vec3 c = corner(1, 1);
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) {
                SCOPED_TRACE("cell " + std::to_string(i) + "," + std::to_string(j));
                EXPECT_EQ(corner(i, j), (Vec3{c.x + (i - 1) * kSx, c.y, c.z - (j - 1) * kSz}));
            }
    }
    void placePlayer(Vec3 p) { player->setWorldPosition(p); }

    lhtest::TestEngine te;
    game::infiniteTerrain* grid = nullptr;
    lh::Object* player = nullptr;
};

TEST_F(WorldTerrain, SceneStartLaysEightNewTilesAroundTheSourceAllSharingItsData) {
    Terrain* source = te.find("/Terrain")->getComponent<Terrain>();
    EXPECT_EQ(cell(1, 1), source);
    EXPECT_EQ(corner(1, 1), kSource);
    expectLaidOut();
    for (int k = 0; k < 9; ++k) {
        Terrain* t = cell(k / 3, k % 3);
        SCOPED_TRACE(t->object().path());
        EXPECT_EQ(t->data, source->data);  // the same object, not a copy
        EXPECT_TRUE(t->isActiveAndEnabled());
        EXPECT_EQ(t->object().tag(), "Ground");
        for (int m = 0; m < k; ++m) EXPECT_NE(t, cell(m / 3, m % 3));
    }
    // Nine tiles in the scene, no more, and no more are ever made.
    auto countTiles = [&] {
        std::vector<Terrain*> all;
        for (auto& root : te->scenes().active().roots()) root->getComponentsInChildren(all);
        return all.size();
    };
    EXPECT_EQ(countTiles(), 9u);
    for (int step = 0; step < 20; ++step) {
        placePlayer({kSource.x + 50 + step * kSx, 0, kSource.z + 25});
        te.frames(1);
    }
    EXPECT_EQ(countTiles(), 9u);

    // New surface textures show on all nine at once.
    source->data->setLayers({lh::TerrainLayer{}, lh::TerrainLayer{}});
    for (int k = 0; k < 9; ++k) EXPECT_EQ(cell(k / 3, k % 3)->terrainData().layers.size(), 2u);
}

TEST_F(WorldTerrain, NeighbourLinksFollowTheGridAndStopAtItsEdge) {
    auto check = [&] {
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) {
                SCOPED_TRACE("cell " + std::to_string(i) + "," + std::to_string(j));
                auto at = [&](int a, int b) -> Terrain* {
                    return a < 0 || a > 2 || b < 0 || b > 2 ? nullptr : cell(a, b);
                };
                const Terrain* t = cell(i, j);
                EXPECT_EQ(t->left, at(i - 1, j));
                EXPECT_EQ(t->top, at(i, j - 1));
                EXPECT_EQ(t->right, at(i + 1, j));
                EXPECT_EQ(t->bottom, at(i, j + 1));
            }
    };
    check();
    // "top" is the row of greatest z.
    EXPECT_GT(cell(1, 1)->top->object().worldPosition().z, corner(1, 1).z);
    placePlayer({kSource.x + 150, 0, kSource.z - 25});  // onto the bottom-right corner tile
    te.frames(1);
    check();
}

// Where the player stands on the centre's edges decides whether the grid shifts, and which tile
// becomes the centre; the tie always goes to the tile scanned first (left column, top row).
TEST_F(WorldTerrain, InclusiveEdgesShiftToTheTileScannedFirstAndNeverSwingBack) {
    struct Row {
        const char* where;
        float x, z;  // offset from the centre's corner
        int ci, cj;  // old cell that becomes the centre
    };
    const Row rows[] = {
        {"left line", 0, 25, 0, 1},
        {"top line", 50, kSz, 1, 0},
        {"right line", kSx, 25, 1, 1},
        {"bottom line", 50, 0, 1, 1},
        {"top-left corner point", 0, kSz, 0, 0},
        {"bottom-right corner point", kSx, 0, 1, 1},
        {"bottom-left corner point", 0, 0, 0, 1},
        {"top-right corner point", kSx, kSz, 1, 0},
        {"just inside the far corner of the top-left tile", -kSx + 1, 2 * kSz - 1, 0, 0},
        {"far corner of the bottom-right tile", 2 * kSx, -kSz, 2, 2},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.where);
        lhtest::TestEngine fresh;
        ASSERT_EQ(fresh.loadScene(sceneJson()), "");
        fresh.frames(1);
        auto* g = fresh.find("/Terrain")->getComponent<game::infiniteTerrain>();
        Terrain* expectedCentre = g->cell(r.ci, r.cj);
        const Vec3 centreCorner = expectedCentre->object().worldPosition();
        fresh.find("/Player")->setWorldPosition({kSource.x + r.x, 0, kSource.z + r.z});
        fresh.frames(1);
        EXPECT_EQ(g->cell(1, 1), expectedCentre);
        EXPECT_EQ(expectedCentre->object().worldPosition(), centreCorner);  // the player's tile stays put
        // Standing still on the same point, the grid keeps its new centre.
        fresh.frames(5);
        EXPECT_EQ(g->cell(1, 1), expectedCentre);
    }
}

TEST_F(WorldTerrain, AStraightShiftMovesTheFarColumnThreeTileLengthsAndADiagonalMovesFiveTiles) {
    auto moved = [&](const std::array<Terrain*, 9>& before, const std::array<Vec3, 9>& at) {
        int n = 0;
        for (int k = 0; k < 9; ++k)
            if (!(before[k]->object().worldPosition() == at[k])) ++n;
        return n;
    };
    auto positions = [&](const std::array<Terrain*, 9>& tiles) {
        std::array<Vec3, 9> p{};
        for (int k = 0; k < 9; ++k) p[k] = tiles[k]->object().worldPosition();
        return p;
    };

    // Right onto [2,1]: the left column [0,*] jumps three tile lengths to the right.
    auto before = snapshot();
    auto at = positions(before);
    placePlayer({kSource.x + 150, 0, kSource.z + 25});
    te.frames(1);
    EXPECT_EQ(moved(before, at), 3);
    for (int j = 0; j < 3; ++j) {
        EXPECT_EQ(before[j]->object().worldPosition(), (Vec3{at[j].x + 3 * kSx, at[j].y, at[j].z}));
        EXPECT_EQ(cell(2, j), before[j]);  // wrapped from the left column to the right one
    }
    EXPECT_EQ(cell(1, 1), before[7]);
    expectLaidOut();

    // Diagonally down-left onto the new [0,2]: the far column and the far row move, five tiles.
    before = snapshot();
    at = positions(before);
    Terrain* target = cell(0, 2);
    const Vec3 t = target->object().worldPosition();
    placePlayer({t.x + 10, 0, t.z + 10});
    te.frames(1);
    EXPECT_EQ(moved(before, at), 5);
    EXPECT_EQ(cell(1, 1), target);
    EXPECT_EQ(target->object().worldPosition(), t);
    // Old [x,y] is now at [w(x+1), w(y-1)].
    auto w = [](int n) { return n < 0 ? 2 : (n > 2 ? 0 : n); };
    for (int k = 0; k < 9; ++k)
        EXPECT_EQ(cell(w(k / 3 + 1), w(k % 3 - 1)), before[k]) << "old cell " << k / 3 << "," << k % 3;
    expectLaidOut();
}

TEST_F(WorldTerrain, AFrameOnNoTileMovesNothingAndTheGridDoesNotCatchUpLater) {
    const auto before = snapshot();
    std::array<Vec3, 9> at{};
    std::array<unsigned, 9> versions{};
    for (int k = 0; k < 9; ++k) {
        at[k] = before[k]->object().worldPosition();
        versions[k] = before[k]->object().poseVersion();
    }
    // More than a tile beyond the grid in one step, then further on.
    for (float x : {kSource.x + 300, kSource.x + 380, kSource.x + 2000}) {
        placePlayer({x, 0, kSource.z + 25});
        te.frames(3);
        EXPECT_EQ(snapshot(), before);
        for (int k = 0; k < 9; ++k) {
            EXPECT_EQ(before[k]->object().worldPosition(), at[k]);
            EXPECT_EQ(before[k]->object().poseVersion(), versions[k]);  // not even re-set: physics sees no teleport
        }
    }
    // Back onto the outer right column: one ordinary shift, no more.
    placePlayer({kSource.x + 150, 0, kSource.z + 25});
    te.frames(3);
    EXPECT_EQ(cell(1, 1), before[7]);
    EXPECT_EQ(corner(1, 1), at[7]);
}

TEST_F(WorldTerrain, HeightPlaysNoPart) {
    const auto before = snapshot();
    placePlayer({kSource.x + 50, 5000, kSource.z + 75});  // high above the top tile
    te.frames(1);
    EXPECT_EQ(cell(1, 1), before[3]);
    placePlayer({kSource.x + 50, -5000, kSource.z + 75 + kSz});  // far below the next one
    te.frames(1);
    EXPECT_EQ(cell(1, 1), before[5]);  // the bottom row wrapped over to the top
}

// Driving steadily in each of the eight directions for ten tiles: the tile under the player never
// moves, there is always a tile under it, and the centre ends ten tiles along each axis driven.
// A diagonal through the tiles' corners: at a top-left or bottom-right corner point the corner
// tile (or the centre) scans first, so the grid shifts once, diagonally; at a top-right or
// bottom-left one the top or left tile scans first, so it shifts twice, once per axis.
TEST(WorldTerrainDrive, TenTilesInEveryDirectionAlwaysOnTheCentre) {
    const std::array<std::array<int, 2>, 8> dirs{
        {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {1, 1}, {1, -1}, {-1, 1}, {-1, -1}}};
    for (auto [dx, dz] : dirs) {
        SCOPED_TRACE("direction " + std::to_string(dx) + "," + std::to_string(dz));
        lhtest::TestEngine te;
        ASSERT_EQ(te.loadScene(sceneJson()), "");
        te.frames(1);
        auto* g = te.find("/Terrain")->getComponent<game::infiniteTerrain>();
        lh::Object* player = te.find("/Player");
        Vec3 p = player->worldPosition();
        int shifts = 0;
        Terrain* centre = g->cell(1, 1);
        const Vec3 start = centre->object().worldPosition();
        const int steps = 10 * 20;  // a twentieth of a tile per frame
        for (int s = 0; s < steps; ++s) {
            Terrain* under = g->cell(1, 1);
            const Vec3 underAt = under->object().worldPosition();
            p = {p.x + dx * kSx / 20, p.y, p.z + dz * kSz / 20};
            player->setWorldPosition(p);
            te.frames(1);
            if (g->cell(1, 1) != centre) {
                ++shifts;
                centre = g->cell(1, 1);
            }
            EXPECT_EQ(under->object().worldPosition(), underAt);
            const Vec3 c = g->cell(1, 1)->object().worldPosition();
            ASSERT_TRUE(c.x <= p.x && p.x <= c.x + kSx && c.z <= p.z && p.z <= c.z + kSz) << "frame " << s;
        }
        const Vec3 end = g->cell(1, 1)->object().worldPosition();
        EXPECT_EQ(end.x - start.x, dx * 10 * kSx);
        EXPECT_EQ(end.z - start.z, dz * 10 * kSz);
        EXPECT_EQ(shifts, dx != 0 && dx == dz ? 20 : 10);
    }
}

TEST(WorldTerrainSetup, WithoutATerrainNoTilesAreLaidAndFramesDoNothing) {
    lhtest::TestEngine te;
    ASSERT_EQ(te.loadScene(sceneJson(false)), "");
    te.frames(3);
    auto* g = te.find("/Terrain")->getComponent<game::infiniteTerrain>();
    EXPECT_EQ(g->cell(1, 1), nullptr);
    EXPECT_EQ(te->log().countContaining("infiniteTerrain: /Terrain has no Terrain"), 1);
    EXPECT_EQ(te->scenes().active().roots().size(), 2u);
    te.find("/Player")->setWorldPosition({0, 0, 0});
    te.frames(1);
    EXPECT_EQ(te->log().countContaining("error:"), 1);
}

TEST(WorldTerrainSetup, WithoutAPlayerTheTilesAreLaidAndEachFrameReportsTheEmptyReference) {
    lhtest::TestEngine te;
    // Left out of the scene altogether, not even null.
    std::string scene = sceneJson(true, "null");
    scene.replace(scene.find(R"(, "PlayerObject": null)"), std::string(R"(, "PlayerObject": null)").size(), "");
    ASSERT_EQ(te.loadScene(scene), "");
    te.frames(3);
    auto* g = te.find("/Terrain")->getComponent<game::infiniteTerrain>();
    ASSERT_NE(g->cell(0, 0), nullptr);
    EXPECT_EQ(g->cell(0, 0)->object().worldPosition(), (Vec3{kSource.x - kSx, kSource.y, kSource.z + kSz}));
    EXPECT_EQ(te->log().countContaining("MissingReference: infiniteTerrain.PlayerObject is empty (in update)"), 3);
}

TEST(WorldTerrainSetup, APlayerDestroyedMidLevelStopsTheFollowingWithoutACrash) {
    lhtest::TestEngine te;
    ASSERT_EQ(te.loadScene(sceneJson()), "");
    te.frames(1);
    te->destroyObject(*te.find("/Player"));
    te.frames(2);
    EXPECT_EQ(te->log().countContaining("infiniteTerrain.PlayerObject has been destroyed"), 2);
}

}  // namespace
