// The input state of the current frame: touches (the mouse counts as the first touch), keys by
// SDL key name, gamepad axes, and the screen size. Devices and scenarios feed it before a frame;
// components read it during the frame.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace lh {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vec2 position;  // pixels from the bottom-left corner
    TouchPhase phase = TouchPhase::Began;
};

class Input {
public:
    // --- touches ---
    const std::vector<Touch>& touches() const { return touches_; }
    int touchCount() const { return static_cast<int>(touches_.size()); }
    void setTouches(std::vector<Touch> t) { touches_ = std::move(t); }
    void clearTouches() { touches_.clear(); }

    // --- keyboard (SDL key names: "Up", "Left", "Space", "Escape", "W"…) ---
    bool keyDown(const std::string& name) const { return keys_.count(name) > 0; }
    bool keyPressedThisFrame(const std::string& name) const { return pressed_.count(name) > 0; }
    void setKey(const std::string& name, bool down) {
        if (down && !keys_.count(name)) pressed_.insert(name);
        if (down) keys_.insert(name);
        else keys_.erase(name);
    }
    // Called by the engine after each frame: "pressed this frame" lasts one frame.
    void endFrame() { pressed_.clear(); }

    // --- driving axes, fed by the keyboard, a gamepad and the on-screen controls, -1..1 ---
    float steer = 0, throttle = 0, brake = 0;
    bool handbrake = false;

    int screenWidth = 1280, screenHeight = 720;

private:
    std::vector<Touch> touches_;
    std::set<std::string> keys_;
    std::set<std::string> pressed_;
};

}  // namespace lh
