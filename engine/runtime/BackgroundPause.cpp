// SPDX-License-Identifier: MIT
// The rule for suspending the game behind the player's back.
#include "engine/runtime/BackgroundPause.h"

#include "engine/data/Settings.h"

namespace lh {

void BackgroundPause::onWindowEvent(WindowEvent e) {
    switch (e) {
        case WindowEvent::FocusLost: focused_ = false; break;
        case WindowEvent::FocusGained: focused_ = true; break;
        case WindowEvent::Minimized: minimized_ = true; break;
        // A window restored from the taskbar gets the focus with it.
        case WindowEvent::Restored:
            minimized_ = false;
            focused_ = true;
            break;
    }
}

bool BackgroundPause::suspended(const Settings& settings) const {
    // A minimised window has nothing to show: the option keeps a game running behind another
    // window, not one drawn for nobody.
    if (minimized_) return true;
    return !focused_ && !settings.getBool("window.runInBackground", false);
}

}  // namespace lh
