// SPDX-License-Identifier: MIT
// The level-selection screen: keeps the lock overlays in step with the saved unlock keys and turns
// a tap on an open level into a level start (loading panel, interstitial, gameplay scene 5 s later).
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Refs.h"
#include "engine/data/TypeBuilder.h"

namespace game {

class LevelsController : public lh::Component {
public:
    static int LevelNo;  // the level picked; read by the gameplay scene

    lh::ObjectRef LoadingPanel;
    lh::ObjectList locks;

    void start() override;
    void update() override;

    // Level buttons. Levels 2 to 10 start only when unlocked; 1 and 12 to 15 always start; there
    // is no level 11 operation.
    void On1();
    void On2();
    void On3();
    void On4();
    void On5();
    void On6();
    void On7();
    void On8();
    void On9();
    void On10();
    void On12();
    void On13();
    void On14();
    void On15();

    static void reflect(lh::TypeBuilder<LevelsController>& t);

private:
    void startLevel(int level);
    void startUnlockedLevel(int level);
    lh::Sequence mainMenu();
};

}  // namespace game
