// SPDX-License-Identifier: MIT
// The level rows and the environment operations. Every step goes through scene handles, so a
// missing reference ends the row at that step with one log line; changePosition is still set and
// the row is tried again from its first step in the next frame.
#include "game/level/LevelManager.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/MissingReference.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/scene/AssetFields.h"
#include "engine/scene/Light.h"
#include "engine/scene/MeshRenderer.h"
#include "engine/scene/RenderSettings.h"
#include "engine/scene/Terrain.h"
#include "engine/scene/TerrainData.h"
#include "game/flow/LevelsController.h"

namespace game {

void LevelManager::start() {
    time().setScale(1);
    catalogue_ = &LevelCatalogue::of(engine());
    // Short of the entries the rows rely on (fifteen) counts as a missing entry: the routine ends
    // here, changePosition stays false and no row is applied in this scene.
    const int n = std::max(levels.size(), catalogue_->levelObjectsNeeded());
    for (int i = 0; i < n; ++i) levels.at(i).setActive(false);
    changePosition = true;
    // Start points stand outside the level objects: finding by tag sees active objects only.
    for (int i = 1; i <= kStartPoints; ++i) {
        std::string tag = "pos" + std::to_string(i);
        *startPointSlot(i) = lh::ObjectRef(scenes().findWithTag(tag), "LevelManager.Pos" + std::to_string(i));
    }
    Poslevel15 = lh::ObjectRef(scenes().findWithTag("poslevel15"), "LevelManager.Poslevel15");
}

void LevelManager::update() {
    if (!changePosition) return;
    // Level 11 cannot be chosen and level 12 has no row: the scene stays as authored for them.
    const LevelCatalogue::Level* level = catalogue_->find(LevelsController::LevelNo);
    if (level && level->row) applyRow(*level->row);
}

void LevelManager::applyRow(const LevelCatalogue::Row& row) {
    using Sky = LevelCatalogue::Sky;
    using Weather = LevelCatalogue::Weather;
    if (row.greenery) ChangeMaterialsForGreenery();
    if (row.levelObject >= 0) levels.at(row.levelObject).setActive(true);
    if (!row.cargo.empty()) showCargo(row.cargo);
    if (row.lightOff) dirlight->intensity = 0;
    if (row.sky) {
        switch (*row.sky) {
            case Sky::Day: day(); break;
            case Sky::Evening: Evening(); break;
            case Sky::Night: night(); break;
        }
    }
    switch (row.weather) {
        case Weather::None: break;
        case Weather::Rain: rain(); break;
        case Weather::Dust: dust(); break;
        case Weather::Snow: ChangeMaterialsForSnow(); break;
    }
    if (row.startPoint != 0) {
        // After the level object is shown, so the truck lands on that level's road.
        lh::Object& point = startPointSlot(row.startPoint)->get();
        player00->setWorldPosition(point.worldPosition());
        player00->setWorldRotation(point.worldRotation());
    }
    if (row.hideStartMarker) startingPoint.setActive(false);
    changePosition = false;
}

lh::ObjectRef* LevelManager::startPointSlot(int number) {
    lh::ObjectRef* const slots[kStartPoints] = {&Pos1, &Pos2, &Pos3,  &Pos4,  &Pos5,  &Pos6,  &Pos7,
                                                &Pos8, &Pos9, &Pos10, &Pos11, &Pos12, &Pos13, &Pos14};
    return slots[number - 1];
}

void LevelManager::showCargo(const std::string& group) {
    lh::Object* child = player00->findChild(group);
    if (!child) throw lh::MissingReference("LevelManager.player00 has no child \"" + group + "\"");
    child->setActive(true);
}

void LevelManager::day() {
    renderSettings(scenes().active()).ambientIntensity = 1.22f;
    renderSettings(scenes().active()).skybox = dayone.sharedOrThrow();
}

void LevelManager::Evening() {
    renderSettings(scenes().active()).ambientIntensity = 0.4f;
    renderSettings(scenes().active()).skybox = eveningone.sharedOrThrow();
}

void LevelManager::night() {
    renderSettings(scenes().active()).ambientIntensity = 0.3f;
    renderSettings(scenes().active()).skybox = nightone.sharedOrThrow();
}

void LevelManager::rain() {
    showCargo("Rain");
    raineffect.setActive(true);
}

void LevelManager::dust() {
    dusteffect.setActive(true);
    dustparticle.setActive(true);
    auto* renderer = road->getComponent<lh::MeshRenderer>();
    if (!renderer) throw lh::MissingReference("LevelManager.road has no MeshRenderer");
    renderer->material = materialdirt.sharedOrThrow();
}

void LevelManager::ChangeMaterialsForGreenery() { setTerrainLayers(TerrainTexture1); }

void LevelManager::ChangeMaterialsForSnow() {
    setTerrainLayers(TerrainTexture2);
    showCargo("Snow");
}

void LevelManager::setTerrainLayers(const lh::TextureList& textures) {
    // One new layer per texture, in array order; every other layer setting keeps a new layer's
    // default, and the painted weights of the terrain are left alone.
    std::vector<lh::TerrainLayer> layers;
    layers.reserve(static_cast<size_t>(textures.size()));
    for (const auto& t : textures) {
        lh::TerrainLayer layer;
        layer.texture = t.sharedOrThrow();
        layers.push_back(std::move(layer));
    }
    trn->terrainData().setLayers(std::move(layers));
}

void LevelManager::reflect(lh::TypeBuilder<LevelManager>& t) {
    t.field("player00", &LevelManager::player00)
        .field("levels", &LevelManager::levels)
        .field("dirlight", &LevelManager::dirlight)
        .field("nightone", &LevelManager::nightone)
        .field("eveningone", &LevelManager::eveningone)
        .field("dayone", &LevelManager::dayone)
        .field("raineffect", &LevelManager::raineffect)
        .field("dusteffect", &LevelManager::dusteffect)
        .field("dustparticle", &LevelManager::dustparticle)
        .field("materialdirt", &LevelManager::materialdirt)
        .field("road", &LevelManager::road)
        .field("trn", &LevelManager::trn)
        .field("TerrainTexture2", &LevelManager::TerrainTexture2)
        .field("TerrainTexture1", &LevelManager::TerrainTexture1)
        .field("startingPoint", &LevelManager::startingPoint)
        .field("Pos1", &LevelManager::Pos1)
        .field("Pos2", &LevelManager::Pos2)
        .field("Pos3", &LevelManager::Pos3)
        .field("Pos4", &LevelManager::Pos4)
        .field("Pos5", &LevelManager::Pos5)
        .field("Pos6", &LevelManager::Pos6)
        .field("Pos7", &LevelManager::Pos7)
        .field("Pos8", &LevelManager::Pos8)
        .field("Pos9", &LevelManager::Pos9)
        .field("Pos10", &LevelManager::Pos10)
        .field("Pos11", &LevelManager::Pos11)
        .field("Pos12", &LevelManager::Pos12)
        .field("Pos13", &LevelManager::Pos13)
        .field("Pos14", &LevelManager::Pos14)
        .field("Pos15", &LevelManager::Pos15)
        .field("Poslevel15", &LevelManager::Poslevel15)
        .op("day", &LevelManager::day)
        .op("Evening", &LevelManager::Evening)
        .op("night", &LevelManager::night)
        .op("rain", &LevelManager::rain)
        .op("dust", &LevelManager::dust)
        .op("ChangeMaterialsForSnow", &LevelManager::ChangeMaterialsForSnow)
        .op("ChangeMaterialsForGreenery", &LevelManager::ChangeMaterialsForGreenery);
}

}  // namespace game
