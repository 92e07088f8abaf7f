// SPDX-License-Identifier: MIT
// The input state of the current frame: touches (the mouse counts as the first touch), keys by
// SDL key name, gamepad axes, and the screen size. Devices and scenarios feed it before a frame;
// components read it during the frame.
#pragma once

#include <map>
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
    // A press taken by the menus (Escape closing a panel) is not seen again by what reads keys
    // later in the same frame (Escape pausing the game); the key stays down.
    void consumeKey(const std::string& name) { pressed_.erase(name); }
    const std::set<std::string>& keysPressedThisFrame() const { return pressed_; }

    // --- actions: the player's key bindings (InputBindings), by action name ("pause") ---
    // Keys bound to each action; filled from the options, so code and scenes name the action
    // instead of a fixed key.
    std::map<std::string, std::vector<std::string>> actionKeys;
    bool actionDown(const std::string& action) const {
        auto it = actionKeys.find(action);
        if (it == actionKeys.end()) return false;
        for (const std::string& k : it->second)
            if (keyDown(k)) return true;
        return false;
    }
    bool actionPressedThisFrame(const std::string& action) const {
        auto it = actionKeys.find(action);
        if (it == actionKeys.end()) return false;
        for (const std::string& k : it->second)
            if (keyPressedThisFrame(k)) return true;
        return false;
    }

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
