// SPDX-License-Identifier: MIT
// Terrain tiles made at run time: a new object carrying a Terrain that shares existing terrain
// data. The renderer draws every active Terrain from its data and physics gives it a heightfield,
// so the new tile is a complete piece of ground as soon as it exists.
#pragma once

#include <memory>
#include <string>

namespace lh {

class Object;
class Scene;
class Terrain;
struct TerrainData;

// Creates root object `name` in `scene` at the origin, with a Terrain on `data` (shared, not
// copied). In a live scene the Terrain is enabled at once.
Terrain& createTerrainTile(Scene& scene, std::string name, std::shared_ptr<TerrainData> data);

}  // namespace lh
