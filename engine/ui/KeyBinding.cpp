// SPDX-License-Identifier: MIT
// Key presses into button clicks.
#include "engine/ui/KeyBinding.h"

#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/Object.h"

namespace lh {

void KeyBinding::update() {
    bool pressed = !action.empty() && engine().input().actionPressedThisFrame(action);
    for (const std::string& k : keys) pressed = pressed || engine().input().keyPressedThisFrame(k);
    if (!pressed) return;
    // One shown object is enough to swallow the press; a reference to a destroyed object blocks
    // nothing.
    for (const auto& ref : blockedBy)
        if (Object* o = ref.getIfAlive(); o && o->activeInHierarchy()) return;
    for (const auto& ref : buttons) {
        UiButton* b = ref.getIfAlive();
        if (b && b->usable()) {
            b->click();
            // Stops at one click, since that click may make the next button usable: Resume hides
            // the pause panel, and Pause would then take the same press.
            return;
        }
    }
}

}  // namespace lh
