// SPDX-License-Identifier: MIT
// arrowlvl12 … arrowlvl15 are scene fields that no level shows.
#include "game/level/GetArrowPosition.h"

#include <string>

#include "engine/data/TypeBuilder.h"
#include "game/flow/LevelsController.h"

namespace game {

// Turns the chosen level number into one of eleven arrow references and switches that object on
// once, as the component starts. The other arrows are left untouched, so they stay hidden only if
// the scene has them off already.
void GetArrowPosition::start() {
    // The order matters: the arrow of level n sits at index n - 1, so level 11 reads index 10, the
    // last entry.
    const lh::ObjectRef* arrows[] = {&arrowlvl1, &arrowlvl2, &arrowlvl3, &arrowlvl4,  &arrowlvl5, &arrowlvl6,
                                     &arrowlvl7, &arrowlvl8, &arrowlvl9, &arrowlvl10, &arrowlvl11};
    const int level = LevelsController::LevelNo;
    // 0 means no arrow. A level outside 1 to 15 keeps it, and the check before the lookup then
    // stops index -1 from being read.
    int arrow = 0;
    if (level >= 1 && level <= 11) arrow = level;
    else if (level >= 12 && level <= 15) arrow = 2 * (level - 11);  // 12→2, 13→4, 14→6, 15→8
    if (arrow != 0) arrows[arrow - 1]->setActive(true);
}

void GetArrowPosition::reflect(lh::TypeBuilder<GetArrowPosition>& t) {
    t.field("arrowlvl1", &GetArrowPosition::arrowlvl1)
        .field("arrowlvl2", &GetArrowPosition::arrowlvl2)
        .field("arrowlvl3", &GetArrowPosition::arrowlvl3)
        .field("arrowlvl4", &GetArrowPosition::arrowlvl4)
        .field("arrowlvl5", &GetArrowPosition::arrowlvl5)
        .field("arrowlvl6", &GetArrowPosition::arrowlvl6)
        .field("arrowlvl7", &GetArrowPosition::arrowlvl7)
        .field("arrowlvl8", &GetArrowPosition::arrowlvl8)
        .field("arrowlvl9", &GetArrowPosition::arrowlvl9)
        .field("arrowlvl10", &GetArrowPosition::arrowlvl10)
        .field("arrowlvl11", &GetArrowPosition::arrowlvl11)
        .field("arrowlvl12", &GetArrowPosition::arrowlvl12)
        .field("arrowlvl13", &GetArrowPosition::arrowlvl13)
        .field("arrowlvl14", &GetArrowPosition::arrowlvl14)
        .field("arrowlvl15", &GetArrowPosition::arrowlvl15);
}

}  // namespace game
