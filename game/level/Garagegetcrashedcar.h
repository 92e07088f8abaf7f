// SPDX-License-Identifier: MIT
// The garage finish: when a crashed car is pushed in, it is swapped for the car standing inside,
// the view cuts to the garage camera, and a second later the completion panels show and the next
// level is unlocked (up to level 11). Time keeps running behind the panels.
#pragma once

#include "engine/core/Refs.h"
#include "engine/data/TypeBuilder.h"
#include "game/level/FinishZone.h"

namespace game {

class Garagegetcrashedcar : public FinishZone {
public:
    lh::ObjectRef garagecar;
    lh::ObjectRef maincam;
    lh::ObjectRef garagecam;
    lh::ObjectRef helicontrols;  // kept for the scenes; nothing reads it
    lh::ObjectList levelcompletepanel;

    void onTriggerEnter(lh::Object& other) override;

    static void reflect(lh::TypeBuilder<Garagegetcrashedcar>& t);

private:
    lh::Sequence showlevelcomplete();
};

}  // namespace game
