// SPDX-License-Identifier: MIT
// Put by the level run on its finish zone as the run begins: tells the run the physics step in
// which the body the zone waits for arrives, so the run's time and final pose are those of that
// step at every frame rate. It only listens; the zone's own component does the finishing.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Refs.h"

namespace game {

class LevelRun;

class FinishArrival : public lh::Component {
public:
    lh::ComponentRef<LevelRun> run;
    std::string tag;        // the tag the zone tests for
    bool tagExact = false;  // equal to it, or containing it

    void onTriggerEnter(lh::Object& other) override;
};

}  // namespace game
