// SPDX-License-Identifier: MIT
// A terrain tile: its object's position is the tile's corner of least x and z, and it covers
// its terrain data's size from there. Tiles share terrain data by reference; each knows its four
// neighbours (set by whoever lays tiles out).
#pragma once

#include <memory>

#include "engine/scene/AssetFields.h"
#include "engine/scene/DrawnComponent.h"
#include "engine/scene/TerrainData.h"

namespace lh {

class Terrain : public DrawnComponent {
public:
    void accept(FrameVisitor& frame) const override { frame.visit(*this); }
    std::shared_ptr<TerrainData> data;
    Terrain* left = nullptr;
    Terrain* top = nullptr;
    Terrain* right = nullptr;
    Terrain* bottom = nullptr;

    TerrainData& terrainData() const {
        if (!data) throw MissingReference(std::string(typeName()) + ".data is empty");
        return *data;
    }
    void setNeighbors(Terrain* l, Terrain* t, Terrain* r, Terrain* b) {
        left = l;
        top = t;
        right = r;
        bottom = b;
    }

    static void reflect(TypeBuilder<Terrain>& t) { t.field("data", &Terrain::data); }
};

}  // namespace lh
