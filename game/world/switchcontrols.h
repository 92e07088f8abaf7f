// SPDX-License-Identifier: MIT
// The button that hides and shows the on-screen driving controls; all such buttons share one flag.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Refs.h"
#include "engine/data/TypeBuilder.h"

namespace game {

class switchcontrols : public lh::Component {
public:
    static bool flag;  // false: the next press hides the controls

    lh::ObjectList controls;  // elements 0 and 1: the two on-screen control groups

    // Named even when the scene leaves it out, so the error line says which field is missing.
    switchcontrols() { controls.setLabel("switchcontrols.controls"); }

    void start() override;
    // Bound to the button: false → hide both, true → show the first again (the second stays hidden).
    void buttonPress();

    static void reflect(lh::TypeBuilder<switchcontrols>& t);
};

}  // namespace game
