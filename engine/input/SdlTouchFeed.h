// SPDX-License-Identifier: MIT
// Feeds SDL's finger and mouse events to a TouchTracker, for the windowed main loop:
//     SdlTouchFeed touchFeed;                       // one per window, lives as long as the loop
//     while (SDL_PollEvent(&ev)) touchFeed.onSdlEvent(ev);
//     touchFeed.beginFrame(engine.input());         // after setting input's screen size
//     engine.frame(dt);
#pragma once

#include "engine/input/TouchTracker.h"

union SDL_Event;

namespace lh {

class Input;

class SdlTouchFeed {
public:
    // Finger down/motion/up, left mouse button down/up and mouse motion, and the losses of focus
    // that cancel every touch. Mouse events that SDL makes up from fingers are skipped (the finger
    // is already counted), and so are finger events made up from the mouse.
    void onSdlEvent(const SDL_Event& event);
    // This frame's touch list into `input`, in its screen pixels from the bottom-left corner.
    void beginFrame(Input& input) { tracker_.beginFrame(input); }

    // Window size in SDL's window coordinates, used for mouse positions when the event's window
    // cannot be looked up (no video subsystem, as in tests).
    void setWindowSize(int w, int h) {
        fallbackW_ = w;
        fallbackH_ = h;
    }
    TouchTracker& tracker() { return tracker_; }

private:
    bool normaliseMouse(unsigned windowId, int x, int y, float& nx, float& ny) const;

    TouchTracker tracker_;
    int fallbackW_ = 0, fallbackH_ = 0;
};

}  // namespace lh
