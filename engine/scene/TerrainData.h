// SPDX-License-Identifier: MIT
// Terrain data: a square grid of heights, the world size it covers, and its texture layers.
// Several terrain tiles share one TerrainData by reference, so a change shows on all of them.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Scene.h"
#include "engine/scene/Texture.h"

namespace lh {

struct TerrainLayer {
    std::shared_ptr<Texture> texture;
    Vec2 tileSize{15, 15};  // a new layer's defaults
    float smoothness = 0;
};

struct TerrainData {
    std::string name;
    Vec3 size{500, 30, 500};     // x and z: extent of a tile; y: height at a sample of 1
    int resolution = 65;         // samples per side
    std::vector<float> heights;  // resolution * resolution samples in 0..1, row-major along z then x
    std::vector<TerrainLayer> layers;
    unsigned layersVersion = 0;  // bumped when the layers are replaced

    float sample(int ix, int iz) const {
        if (heights.empty()) return 0;
        return heights[static_cast<size_t>(iz) * resolution + ix];
    }
    // Height in world units above the tile's origin at a local point (bilinear).
    float heightAt(float localX, float localZ) const;
    void setLayers(std::vector<TerrainLayer> l) {
        layers = std::move(l);
        ++layersVersion;
    }
};

// The terrain data a scene file declares (its "terrainData" section), by name.
struct SceneTerrainData {
    std::map<std::string, std::shared_ptr<TerrainData>> byName;
};
inline std::map<std::string, std::shared_ptr<TerrainData>>& sceneTerrainData(const Scene& scene) {
    return scene.extension<SceneTerrainData>().byName;
}

}  // namespace lh
