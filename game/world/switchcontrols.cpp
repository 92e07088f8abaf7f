// SPDX-License-Identifier: MIT
// The control-switch button.
#include "game/world/switchcontrols.h"
#include "engine/data/TypeBuilder.h"

namespace game {

bool switchcontrols::flag = false;

void switchcontrols::reflect(lh::TypeBuilder<switchcontrols>& t) {
    t.field("controls", &switchcontrols::controls).op("buttonPress", &switchcontrols::buttonPress);
}

// Every scene with the button starts with its controls showing, whatever the last scene left.
void switchcontrols::start() { flag = false; }

void switchcontrols::buttonPress() {
    // Element 0, element 1, then the flag: a missing second control leaves the flag unchanged.
    if (!flag) {
        controls[0].setActive(false);
        controls[1].setActive(false);
        flag = true;
    } else {
        controls[0].setActive(true);
        controls[1].setActive(false);
        flag = false;
    }
}

}  // namespace game
