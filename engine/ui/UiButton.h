// SPDX-License-Identifier: MIT
// A pressable UI object. A press that begins and ends over it (with nothing above it taking the
// pointer) calls its bindings in the scene's order; it works only while it is active in the
// hierarchy, enabled and interactable. held() says whether a pointer is down over it now, for
// controls that act while pressed (pedals, steering).
#pragma once

#include "engine/core/Component.h"
#include "engine/data/TypeBuilder.h"
#include "engine/ui/UiBinding.h"

namespace lh {

class UiButton : public Component {
public:
    UiBindingList onClick;
    bool interactable = true;

    // Whether a press would be taken now: active in the hierarchy, enabled and interactable.
    bool usable() const { return isActiveAndEnabled() && interactable; }
    // Calls every binding, each inside its own callback boundary: one that fails (a missing
    // reference, a destroyed target) is logged and the rest still run.
    void click();
    bool held() const { return held_; }

    // Set by the UI system each frame from the pointers.
    void setHeld(bool h) { held_ = h; }

    static void reflect(TypeBuilder<UiButton>& t) {
        t.field("onClick", &UiButton::onClick).field("interactable", &UiButton::interactable);
    }

private:
    bool held_ = false;
};

}  // namespace lh
