// SPDX-License-Identifier: MIT
// The finish on the moving carrier: when the truck drives onto the deck's zone it is frozen in
// place (its body turns kinematic), the carrier stops, and two seconds later the completion panels
// show and the next level is unlocked (for levels 1 to 10). Time keeps running behind the panels.
#pragma once

#include "engine/core/Refs.h"
#include "engine/data/TypeBuilder.h"
#include "game/level/FinishZone.h"

namespace game {

class GETHELICOPTERLEVEL9 : public FinishZone {
public:
    lh::ObjectList levelcompletepanel;
    lh::ObjectRef aircraftcarrier;  // carries the path mover that moves the carrier

    void onTriggerEnter(lh::Object& other) override;

    static void reflect(lh::TypeBuilder<GETHELICOPTERLEVEL9>& t);

private:
    lh::Sequence level9completed();
};

}  // namespace game
