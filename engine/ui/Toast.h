// SPDX-License-Identifier: MIT
// A short note at the bottom of the screen ("Copied to the clipboard: Longhaul") that goes away by
// itself. It counts unscaled time, so a paused game (time scale 0) still clears it. One note at a
// time: a new one replaces the one showing.
#pragma once

#include <string>

#include "engine/core/Subsystem.h"

namespace lh {

class Engine;

class Toast : public Subsystem {
public:
    static constexpr float kDefaultSeconds = 2.5f;

    // Draws in the immediate-mode GUI frame, over the retained UI: install it after both.
    explicit Toast(Engine& engine);

    // Shows text from now for `seconds` of unscaled time.
    void show(std::string text, float seconds = kDefaultSeconds);
    // Whether a note is up, and its text ("" when none).
    bool visible() const;
    const std::string& text() const;

    void relaunch() override { text_.clear(); }

private:
    // Paints the note in the GUI frame, as an overlay of the immediate-mode pass (a subsystem draw
    // as well would paint it twice, and headless there is no frame to paint in).
    void paint();

    Engine& engine_;
    std::string text_;
    double until_ = 0;  // on the unscaled clock
};

}  // namespace lh
