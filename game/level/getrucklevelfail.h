// SPDX-License-Identifier: MIT
// The truck failure: an object the truck must not stay on (a river, lava). From the 101st contact
// report with the truck (tag exactly "Player") time stops and the failure panel shows; no advert.
// The level hears of it (LevelEvents, "truck in <name>").
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Refs.h"
#include "engine/data/TypeBuilder.h"

namespace game {

class getrucklevelfail : public lh::Component {
public:
    lh::ObjectRef levelFailPanel;
    int timer = 0;  // contact reports so far; never reset within the scene

    void onCollisionStay(lh::Object& other) override;

    static void reflect(lh::TypeBuilder<getrucklevelfail>& t);
};

}  // namespace game
