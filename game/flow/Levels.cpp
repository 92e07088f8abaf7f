// SPDX-License-Identifier: MIT
// The Levels singleton.
#include "game/flow/Levels.h"

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

namespace game {

lh::ComponentRef<Levels> Levels::instance;

Levels& Levels::Instance(lh::Engine& engine) {
    if (!instance.alive()) {
        lh::Object* o = engine.scenes().active().createObject("LevelsManager");
        // awake registers the new component as the instance.
        o->addComponent<Levels>();
    }
    return instance.get();
}

void Levels::awake() {
    if (instance.alive() && instance.getIfAlive() != this) {
        engine().destroyObject(object());
        return;
    }
    instance = lh::ComponentRef<Levels>(this, "Levels.instance");
}

}  // namespace game
