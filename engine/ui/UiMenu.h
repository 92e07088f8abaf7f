// SPDX-License-Identifier: MIT
// Marks a panel as a menu that the keyboard and a gamepad can work: while it is the top-most
// menu on screen, the arrows, Tab, the D-pad and the stick move a visible focus over the buttons
// inside it that a finger could press now, Enter, Space or the pad's A press the focused one,
// and Escape or the pad's B press its back button, as a click would.
//
//     {"type": "UiMenu", "back": "/MenuCanvas/ExitPanel/Dialog/NoButton",
//      "first": "/MenuCanvas/ExitPanel/Dialog/NoButton"}
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Refs.h"
#include "engine/data/TypeBuilder.h"
#include "engine/ui/UiButton.h"

namespace lh {

class UiMenu : public Component {
public:
    ComponentRef<UiButton> back;   // what Escape and B press; empty: they do nothing here
    ComponentRef<UiButton> first;  // where the focus starts; empty: the first button in the panel

    static void reflect(TypeBuilder<UiMenu>& t) { t.field("back", &UiMenu::back).field("first", &UiMenu::first); }
};

}  // namespace lh
