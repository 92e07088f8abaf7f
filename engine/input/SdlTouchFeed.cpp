// SPDX-License-Identifier: MIT
// SDL events into the touch tracker: fingers come normalised already, mouse positions are
// normalised by the size of the window they happened in.
#include "engine/input/SdlTouchFeed.h"

#include <SDL.h>

namespace lh {

// onSdlEvent sorts events by type and passes them on to tracker_, which keeps the touch state
// until beginFrame turns it into a list. Mouse positions go through normaliseMouse first, and a
// mouse event it cannot scale is dropped. Losing focus or going to the background cancels the
// touches.
bool SdlTouchFeed::normaliseMouse(unsigned windowId, int x, int y, float& nx, float& ny) const {
    int w = fallbackW_, h = fallbackH_;
    if (SDL_WasInit(SDL_INIT_VIDEO)) {
        if (SDL_Window* win = SDL_GetWindowFromID(windowId)) SDL_GetWindowSize(win, &w, &h);
    }
    // The fallback size starts at 0, so with no window found and no setWindowSize call this stops
    // a division by zero.
    if (w <= 0 || h <= 0) return false;
    nx = static_cast<float>(x) / static_cast<float>(w);
    ny = static_cast<float>(y) / static_cast<float>(h);
    return true;
}

void SdlTouchFeed::onSdlEvent(const SDL_Event& ev) {
    float nx = 0, ny = 0;
    switch (ev.type) {
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            // Without this check one click could count twice, as the mouse and as a finger.
            if (ev.tfinger.touchId == SDL_MOUSE_TOUCHID) return;
            if (ev.type == SDL_FINGERDOWN) tracker_.fingerDown(ev.tfinger.fingerId, ev.tfinger.x, ev.tfinger.y);
            else if (ev.type == SDL_FINGERMOTION)
                tracker_.fingerMotion(ev.tfinger.fingerId, ev.tfinger.x, ev.tfinger.y);
            else tracker_.fingerUp(ev.tfinger.fingerId, ev.tfinger.x, ev.tfinger.y);
            return;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (ev.button.which == SDL_TOUCH_MOUSEID || ev.button.button != SDL_BUTTON_LEFT) return;
            if (!normaliseMouse(ev.button.windowID, ev.button.x, ev.button.y, nx, ny)) return;
            if (ev.type == SDL_MOUSEBUTTONDOWN) tracker_.mouseDown(nx, ny);
            else tracker_.mouseUp(nx, ny);
            return;
        case SDL_MOUSEMOTION:
            if (ev.motion.which == SDL_TOUCH_MOUSEID) return;
            // Motion with no button held also gets here; the tracker ignores it because it finds
            // no held mouse pointer.
            if (normaliseMouse(ev.motion.windowID, ev.motion.x, ev.motion.y, nx, ny)) tracker_.mouseMotion(nx, ny);
            return;
        case SDL_WINDOWEVENT:
            if (ev.window.event == SDL_WINDOWEVENT_FOCUS_LOST) tracker_.cancelAll();
            return;
        case SDL_APP_WILLENTERBACKGROUND: tracker_.cancelAll(); return;
        default: return;
    }
}

}  // namespace lh
