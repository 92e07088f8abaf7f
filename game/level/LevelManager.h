// SPDX-License-Identifier: MIT
// Turns the gameplay scene into the chosen level: at scene start it hides every level object and
// collects the tagged start points; in the first frame after that it applies the level's row
// (ground textures, level object, cargo, light, sky, weather, start point) exactly once. The rows
// are the level catalogue's.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Refs.h"
#include "engine/scene/AssetFields.h"
#include "game/level/LevelCatalogue.h"

namespace lh {
class Light;
class Terrain;
}  // namespace lh

namespace game {

class LevelManager : public lh::Component {
public:
    lh::ObjectRef player00;  // the truck: cargo groups, "Rain" and "Snow" are its children
    lh::ObjectList levels;   // one level object per layout; rows use 1–6 and 8–14
    lh::ComponentRef<lh::Light> dirlight;
    lh::MaterialRef nightone, eveningone, dayone;
    lh::ObjectRef raineffect, dusteffect, dustparticle;
    lh::MaterialRef materialdirt;
    lh::ObjectRef road;
    lh::ComponentRef<lh::Terrain> trn;
    lh::TextureList TerrainTexture2;  // snow
    lh::TextureList TerrainTexture1;  // greenery
    lh::ObjectRef startingPoint;
    // Filled at scene start from the tags "pos1" … "pos14" and "poslevel15"; Pos15 stays empty.
    lh::ObjectRef Pos1, Pos2, Pos3, Pos4, Pos5, Pos6, Pos7, Pos8, Pos9, Pos10, Pos11, Pos12, Pos13, Pos14;
    lh::ObjectRef Pos15;
    lh::ObjectRef Poslevel15;

    void start() override;
    void update() override;

    // Environment operations, also bindable from scene controls.
    void day();
    void Evening();
    void night();
    void rain();
    void dust();
    void ChangeMaterialsForSnow();
    void ChangeMaterialsForGreenery();

    // True from scene start until the level's row has been applied.
    bool rowPending() const { return changePosition; }

    static constexpr int kStartPoints = 14;  // Pos1 … Pos14, filled from the tags at start

    static void reflect(lh::TypeBuilder<LevelManager>& t);

private:
    void applyRow(const LevelCatalogue::Row& row);
    void showCargo(const std::string& group);
    void setTerrainLayers(const lh::TextureList& textures);
    // The field PosN (1 … kStartPoints).
    lh::ObjectRef* startPointSlot(int number);

    bool changePosition = false;
    const LevelCatalogue* catalogue_ = nullptr;  // the rows, taken at scene start
};

}  // namespace game
