// SPDX-License-Identifier: MIT
// The ground that never ends: the scene's one terrain becomes the centre of a 3 × 3 grid of tiles
// sharing its data, and whenever the player crosses onto an outer tile the grid re-centres on
// it, the tiles left behind jumping over to the far side.
#pragma once

#include <array>

#include "engine/core/Component.h"
#include "engine/core/Refs.h"
#include "engine/data/TypeBuilder.h"
#include "engine/scene/Terrain.h"

namespace game {

class infiniteTerrain : public lh::Component {
public:
    lh::ObjectRef PlayerObject;

    // Named even when the scene leaves it out, so the error line says which field is missing.
    infiniteTerrain() { PlayerObject.setLabel("infiniteTerrain.PlayerObject"); }

    void start() override;
    void update() override;

    // The tile in cell [i][j] (i along x from the left, j along z from the top), or nullptr before
    // the grid is built or once that tile is gone.
    lh::Terrain* cell(int i, int j) const { return _terrainGrid[i][j].getIfAlive(); }

    static void reflect(lh::TypeBuilder<infiniteTerrain>& t);

private:
    using Grid = std::array<std::array<lh::ComponentRef<lh::Terrain>, 3>, 3>;

    void UpdateTerrainPositionsAndNeighbors();
    lh::Terrain& tile(int i, int j) const { return _terrainGrid[i][j].get(); }

    Grid _terrainGrid;  // first index along x, second along z; empty until the scene starts
    bool built_ = false;
};

}  // namespace game
