// SPDX-License-Identifier: MIT
// Registers the components of the game's world subsystem.
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "game/Game.h"
#include "game/world/BirdRotate.h"
#include "game/world/Rotation.h"
#include "game/world/TouchOrbit.h"
#include "game/world/WheelEffects.h"
#include "game/world/infiniteTerrain.h"
#include "game/world/rotateHelipad.h"
#include "game/world/rotaterotor.h"
#include "game/world/rotateyellowonerotor.h"
#include "game/world/sliderScript.h"
#include "game/world/switchcontrols.h"

namespace game {

// Enters each component type in the engine's own registry, pairing a text name spelled like the
// class with the static reflect function that names its fields.
void registerWorld(lh::Engine& engine) {
    lh::ComponentRegistry& r = engine.registry();
    r.add<infiniteTerrain>("infiniteTerrain", &infiniteTerrain::reflect);
    r.add<switchcontrols>("switchcontrols", &switchcontrols::reflect);
    r.add<sliderScript>("sliderScript", &sliderScript::reflect);
    r.add<TouchOrbit>("TouchOrbit", &TouchOrbit::reflect);
    // Rotation's reflect names no fields: its turn of one degree per frame is fixed in code.
    r.add<Rotation>("Rotation", &Rotation::reflect);
    r.add<rotaterotor>("rotaterotor", &rotaterotor::reflect);
    r.add<rotateHelipad>("rotateHelipad", &rotateHelipad::reflect);
    r.add<rotateyellowonerotor>("rotateyellowonerotor", &rotateyellowonerotor::reflect);
    r.add<BirdRotate>("BirdRotate", &BirdRotate::reflect);
    // The reflect passed here names the five object references, skidSlip and markStep; the
    // per-wheel skid tracks stay out of it, being state that lateUpdate rebuilds from wheel
    // contacts.
    r.add<WheelEffects>("WheelEffects", &WheelEffects::reflect);
}

}  // namespace game
