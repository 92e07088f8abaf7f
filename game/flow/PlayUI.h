// SPDX-License-Identifier: MIT
// The in-level menu: pause and resume, and the three ways out of a level (Home, Next, Restart).
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Refs.h"
#include "engine/data/TypeBuilder.h"

namespace game {

class PlayUI : public lh::Component {
public:
    static int levelselectionOn;  // 1: the next menu start opens on level selection

    lh::ObjectRef pausePanel;

    // Button handlers, bound in the level interface.
    void onPause();
    void onResume();
    void onHome();
    void onNext();
    void onRestart();

    static void reflect(lh::TypeBuilder<PlayUI>& t);
};

}  // namespace game
