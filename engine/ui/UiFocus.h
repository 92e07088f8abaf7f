// SPDX-License-Identifier: MIT
// The keyboard and gamepad focus of the retained UI: the top-most menu (UiMenu) laid out this
// frame, the buttons inside it that a press could reach now (active, enabled, interactable, not
// covered by anything above them), and the one of them that Enter would press. Arrows move to
// the nearest button that way, Tab and Shift+Tab go through them in scene order. The focus is
// drawn only once a key has moved it, and a pointer press hides it again.
#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Refs.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiMenu.h"

namespace lh {

class UiFocus {
public:
    enum class Move { Up, Down, Left, Right, Next, Previous };

    // Finds this frame's menu and its buttons. A focus that can no longer be pressed (its panel
    // changed, it was hidden) moves to the button nearest to where it was, or to the menu's first.
    void refresh(const UiLayout& layout);
    // Moves the focus; the first move after the focus was hidden only shows it where it is.
    void move(Move m);
    void show() { shown_ = focused_.alive(); }
    void hide() { shown_ = false; }
    void clear();

    UiMenu* menu() const { return menu_.getIfAlive(); }
    UiButton* focused() const { return focused_.getIfAlive(); }
    bool shown() const { return shown_ && focused(); }
    // A key has shown the focus and no pointer hid it since (its button may have gone).
    bool inUse() const { return shown_; }
    // The menu's back button when a press could reach it now, else nullptr.
    UiButton* back() const { return back_; }
    const std::vector<UiButton*>& buttons() const { return buttons_; }

private:
    struct Candidate {
        UiButton* button;
        Vec2 centre;
    };
    void focus(UiButton* b, Vec2 centre);

    ComponentRef<UiMenu> menu_;
    ComponentRef<UiButton> focused_;
    Vec2 focusCentre_{};
    bool shown_ = false;
    bool hadFocus_ = false;  // focused_ was set in this menu (it may have died since)
    UiButton* back_ = nullptr;
    std::vector<UiButton*> buttons_;
    std::vector<Candidate> candidates_;
};

}  // namespace lh
