// SPDX-License-Identifier: MIT
// A keyboard (or gamepad) shortcut for on-screen buttons: when one of its keys is pressed, the
// first of its buttons that could be pressed now (active, enabled, interactable) is clicked, as
// if tapped. Listing Resume before Pause makes one key pause and resume: while the pause panel
// is shown its Resume button takes the press, otherwise the Pause button does.
//
//     {"type": "KeyBinding", "action": "pause",
//      "buttons": ["/LevelUI/PausePanel/Dialog/ResumeButton", "/LevelUI/PauseButton"],
//      "blockedBy": ["/LevelUI/LevelCompletePanel", "/LevelUI/LevelFailPanel"]}
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Refs.h"
#include "engine/data/TypeBuilder.h"
#include "engine/ui/UiButton.h"

namespace lh {

class KeyBinding : public Component {
public:
    std::vector<std::string> keys;  // SDL key names ("Escape", "P") or "GamepadStart"…
    std::string action;             // or an action of the player's bindings ("pause")
    RefList<ComponentRef<UiButton>> buttons;
    ObjectList blockedBy;  // while any of these is shown the keys do nothing (a finished level)

    void update() override;

    static void reflect(TypeBuilder<KeyBinding>& t) {
        t.field("keys", &KeyBinding::keys)
            .field("action", &KeyBinding::action)
            .field("buttons", &KeyBinding::buttons)
            .field("blockedBy", &KeyBinding::blockedBy);
    }
};

}  // namespace lh
