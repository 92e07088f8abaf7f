// SPDX-License-Identifier: MIT
// A small on-demand singleton of the gameplay flow. The first Levels to come to life keeps the
// instance; any later one destroys its own object at once. It goes with its scene.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Refs.h"
#include "engine/data/TypeBuilder.h"

namespace game {

class Levels : public lh::Component {
public:
    // The live instance, made on a new object "LevelsManager" in the active scene when there is none.
    static Levels& Instance(lh::Engine& engine);
    static Levels* current() { return instance.getIfAlive(); }

    void awake() override;

    static void reflect(lh::TypeBuilder<Levels>&) {}
    static void forgetInstance() { instance = {}; }

private:
    static lh::ComponentRef<Levels> instance;
};

}  // namespace game
