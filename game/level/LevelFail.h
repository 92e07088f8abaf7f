// SPDX-License-Identifier: MIT
// The cargo failure: an object the load must not lie on (water, a pit). Every contact report with
// a body tagged "Box" counts; from the 101st on the level is lost: an interstitial is asked for,
// time stops, the failure panel shows and the level hears of it (LevelEvents, "cargo in <name>").
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Refs.h"
#include "engine/data/TypeBuilder.h"

namespace game {

class LevelFail : public lh::Component {
public:
    lh::ObjectRef levelFailPanel;
    int timer = 0;   // contact reports so far; never reset within the scene
    int hzStop = 0;  // kept for the scenes; nothing reads it

    void onCollisionStay(lh::Object& other) override;

    static void reflect(lh::TypeBuilder<LevelFail>& t);
};

}  // namespace game
