// SPDX-License-Identifier: MIT
// The 3 × 3 terrain grid that follows the player.
#include "game/world/infiniteTerrain.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/data/TypeBuilder.h"
#include "engine/scene/TerrainTiles.h"

namespace game {

namespace {
// One step round the grid: a tile pushed off one side comes back on the other.
int wrap(int n) { return n < 0 ? 2 : (n > 2 ? 0 : n); }
}  // namespace

void infiniteTerrain::reflect(lh::TypeBuilder<infiniteTerrain>& t) {
    t.field("PlayerObject", &infiniteTerrain::PlayerObject);
}

void infiniteTerrain::start() {
    lh::Terrain* source = object().getComponent<lh::Terrain>();
    if (!source || !source->data) {
        log().error("infiniteTerrain: " + object().path() +
                    (source ? " has a Terrain without data" : " has no Terrain") + "; no tiles are laid");
        return;
    }
    const std::string label = "infiniteTerrain._terrainGrid";
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            lh::Terrain* t = source;
            if (i != 1 || j != 1) {
                std::string name = object().name() + "Tile" + std::to_string(i) + std::to_string(j);
                t = &lh::createTerrainTile(*object().scene(), name, source->data);
                // Same ground everywhere: whatever tests the tag of the source tile sees it on all nine.
                t->object().setTag(object().tag());
            }
            _terrainGrid[i][j] = lh::ComponentRef<lh::Terrain>(t, label);
        }
    }
    built_ = true;
    UpdateTerrainPositionsAndNeighbors();
}

void infiniteTerrain::update() {
    if (!built_) return;
    const lh::Vec3 p = PlayerObject->worldPosition();

    // Inclusive bounds, scanned left to right and top to bottom: on the line between the centre
    // and its left or top neighbour the outer tile wins, and after that shift the player lies on
    // the far edge of the new centre, which wins again, so the grid does not swing back.
    int found = -1;
    for (int i = 0; i < 3 && found < 0; ++i) {
        for (int j = 0; j < 3; ++j) {
            const lh::Terrain& t = tile(i, j);
            const lh::Vec3 corner = t.object().worldPosition();
            const lh::Vec3 size = t.terrainData().size;
            if (corner.x <= p.x && p.x <= corner.x + size.x && corner.z <= p.z && p.z <= corner.z + size.z) {
                found = i * 3 + j;
                break;
            }
        }
    }
    if (found == 4) return;

    // On no tile at all the offsets are zero: the same grid is placed again and nothing moves.
    const int b = found < 0 ? 0 : 1 - found / 3;
    const int c = found < 0 ? 0 : 1 - found % 3;
    Grid shifted;
    for (int x = 0; x < 3; ++x)
        for (int y = 0; y < 3; ++y) shifted[wrap(x + b)][wrap(y + c)] = std::move(_terrainGrid[x][y]);
    _terrainGrid = std::move(shifted);
    UpdateTerrainPositionsAndNeighbors();
}

void infiniteTerrain::UpdateTerrainPositionsAndNeighbors() {
    // Each reference is checked once; a tile destroyed under the grid ends the step here.
    lh::Terrain* t[3][3];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) t[i][j] = &tile(i, j);

    const lh::Vec3 C = t[1][1]->object().worldPosition();
    const lh::Vec3 S = t[1][1]->terrainData().size;
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            if (i == 1 && j == 1) continue;  // the player's tile never moves
            lh::Object& o = t[i][j]->object();
            const lh::Vec3 at{C.x + static_cast<float>(i - 1) * S.x, C.y, C.z - static_cast<float>(j - 1) * S.z};
            // Only a tile that really moves is set, so physics re-places only those.
            if (!(o.worldPosition() == at)) o.setWorldPosition(at);
        }
    }

    auto link = [&](int i, int j) -> lh::Terrain* { return i < 0 || i > 2 || j < 0 || j > 2 ? nullptr : t[i][j]; };
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            t[i][j]->setNeighbors(link(i - 1, j), link(i, j - 1), link(i + 1, j), link(i, j + 1));
}

}  // namespace game
