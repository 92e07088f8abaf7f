// SPDX-License-Identifier: MIT
// A finish zone joins the level's list as it comes into play, so the run finds the one it drives
// to without searching the scene.
#include "game/level/FinishZone.h"

#include "engine/core/Engine.h"
#include "game/level/LevelEvents.h"

namespace game {

void FinishZone::onEnable() {
    if (auto* events = engine().subsystem<LevelEvents>()) events->addFinishZone(object());
}

void FinishZone::onDisable() {
    if (auto* events = engine().subsystem<LevelEvents>()) events->removeFinishZone(object());
}

void FinishZone::arrived() { LevelEvents::raise(engine(), {LevelEvent::Kind::Arrived, &object(), {}}); }

void FinishZone::completed() { LevelEvents::raise(engine(), {LevelEvent::Kind::Completed, &object(), {}}); }

}  // namespace game
