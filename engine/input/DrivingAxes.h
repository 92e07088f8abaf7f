// SPDX-License-Identifier: MIT
// The driving axes (steer -1..1, throttle 0..1, brake 0..1, handbrake), written to engine.input()
// at the start of each frame and sampled again before every fixed step, so each physics step
// drives on the input of its own step (a replay feeds those of a recording instead). The keys
// bound to the actions feed them (by default Up/W throttle, Down/S brake and then reverse, Left/A
// and Right/D steer, Space handbrake; see InputBindings);
// on-screen controls and gamepads add their own contributions by name. On each axis the
// contribution of largest magnitude wins, so a pedal held on screen and a key do not add up.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Subsystem.h"

namespace lh {

class Engine;

struct DrivingInput {
    float steer = 0;     // -1 full left … 1 full right
    float throttle = 0;  // 0..1
    float brake = 0;     // 0..1; the vehicle reverses with it once stopped
    bool handbrake = false;
};

class DrivingAxes : public Subsystem {
public:
    explicit DrivingAxes(Engine& engine) : engine_(engine) {}

    void beginFrame() override;
    void fixedStep(float dt) override;
    void relaunch() override {
        sources_.clear();
        stepSource = nullptr;
        stepTaps_.clear();
    }

    // A source's contribution for the next frame only: call it every frame while it holds.
    void setSource(const std::string& name, float steer, float throttle, float brake, bool handbrake);
    void setSource(const std::string& name, const DrivingInput& in) {
        setSource(name, in.steer, in.throttle, in.brake, in.handbrake);
    }
    void clearSource(const std::string& name);

    // What the keyboard alone asks for now.
    DrivingInput keyboard() const;
    // The combined axes of this frame (or of the last fixed step), as written to engine.input().
    const DrivingInput& current() const { return current_; }

    // A replay: when set and it returns true, it has replaced the axes of this fixed step.
    std::function<bool(DrivingInput&)> stepSource;
    // Recorders: told the axes of every fixed step, after the step source, until removed.
    int addStepTap(std::function<void(const DrivingInput&)> tap);
    void removeStepTap(int id);

private:
    struct Source {
        std::string name;
        DrivingInput in;
        bool fresh = false;  // set since the last frame began
    };

    void write(const DrivingInput& in);

    struct Tap {
        int id;
        std::function<void(const DrivingInput&)> fn;
    };

    Engine& engine_;
    std::vector<Source> sources_;
    std::vector<Tap> stepTaps_;
    int nextTap_ = 1;
    DrivingInput fromSources_;  // the named sources that held this frame, combined
    DrivingInput current_;
};

}  // namespace lh
