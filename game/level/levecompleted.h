// SPDX-License-Identifier: MIT
// The finish zone at the end of most levels: when the truck drives in, an interstitial is asked
// for, half a second later the completion panel shows, the next level is unlocked (up to level 15)
// and the game stops behind the panel.
#pragma once

#include "engine/core/Refs.h"
#include "engine/data/TypeBuilder.h"
#include "game/level/FinishZone.h"

namespace game {

class levecompleted : public FinishZone {
public:
    lh::ObjectRef levelcompletedPanel;
    int hzStop = 0;  // kept for the scenes; nothing reads it

    void onTriggerEnter(lh::Object& other) override;

    static void reflect(lh::TypeBuilder<levecompleted>& t);

private:
    lh::Sequence levelcompleteDelay();
};

}  // namespace game
