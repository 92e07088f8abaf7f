// SPDX-License-Identifier: MIT
// The ghost of the level's best run: a translucent copy of the truck's body that drives the best
// run's path alongside the player. It has no body and no collider, so it touches nothing and no
// trigger sees it. The setting "ghost.show" (true by default) turns it off.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Refs.h"
#include "engine/data/TypeBuilder.h"
#include "engine/scene/AssetFields.h"
#include "game/level/GhostTrack.h"

namespace game {

class LevelRun;

class LevelGhost : public lh::Component {
public:
    lh::ComponentRef<LevelRun> run;
    lh::MaterialRef material;  // see-through

    void lateUpdate() override;

    // The ghost's object once it drives, or nullptr (no best run yet, turned off, another level
    // version).
    lh::Object* ghost() const { return ghost_.getIfAlive(); }

    static void reflect(lh::TypeBuilder<LevelGhost>& t) {
        t.field("run", &LevelGhost::run).field("material", &LevelGhost::material);
    }

private:
    void build(const LevelRun& r);

    bool tried_ = false;
    GhostTrack track_;
    lh::ObjectRef ghost_;
};

}  // namespace game
