// SPDX-License-Identifier: MIT
// Run-time terrain tiles.
#include "engine/scene/TerrainTiles.h"

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/scene/Terrain.h"

namespace lh {

Terrain& createTerrainTile(Scene& scene, std::string name, std::shared_ptr<TerrainData> data) {
    // The data goes in before the component joins the object, so whoever reacts to a new Terrain
    // (physics building its heightfield on enable) already sees it.
    auto terrain = std::make_unique<Terrain>();
    terrain->data = std::move(data);
    Object* o = scene.createObject(std::move(name));
    return *static_cast<Terrain*>(o->addComponentRaw(std::move(terrain)));
}

}  // namespace lh
