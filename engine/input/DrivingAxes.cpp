// Combines the keyboard and the named sources into the frame's driving axes.
#include "engine/input/DrivingAxes.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Input.h"

namespace lh {

namespace {
float larger(float a, float b) { return std::fabs(b) > std::fabs(a) ? b : a; }
}  // namespace

DrivingInput DrivingAxes::keyboard() const {
    const Input& k = engine_.input();
    DrivingInput in;
    bool left = k.actionDown("left"), right = k.actionDown("right");
    in.steer = (right ? 1.0f : 0.0f) - (left ? 1.0f : 0.0f);
    in.throttle = k.actionDown("accelerate") ? 1.0f : 0.0f;
    in.brake = k.actionDown("reverse") ? 1.0f : 0.0f;
    in.handbrake = k.actionDown("handbrake");
    return in;
}

void DrivingAxes::beginFrame() {
    DrivingInput out = keyboard();
    for (Source& s : sources_) {
        if (!s.fresh) continue;
        out.steer = larger(out.steer, s.in.steer);
        out.throttle = larger(out.throttle, s.in.throttle);
        out.brake = larger(out.brake, s.in.brake);
        out.handbrake = out.handbrake || s.in.handbrake;
        s.fresh = false;
    }
    out.steer = std::clamp(out.steer, -1.0f, 1.0f);
    out.throttle = std::clamp(out.throttle, 0.0f, 1.0f);
    out.brake = std::clamp(out.brake, 0.0f, 1.0f);
    current_ = out;
    Input& in = engine_.input();
    in.steer = out.steer;
    in.throttle = out.throttle;
    in.brake = out.brake;
    in.handbrake = out.handbrake;
}

void DrivingAxes::setSource(const std::string& name, float steer, float throttle, float brake, bool handbrake) {
    auto it = std::find_if(sources_.begin(), sources_.end(), [&](const Source& s) { return s.name == name; });
    if (it == sources_.end()) it = sources_.insert(sources_.end(), Source{name, {}, false});
    it->in = {steer, throttle, brake, handbrake};
    it->fresh = true;
}

void DrivingAxes::clearSource(const std::string& name) {
    sources_.erase(std::remove_if(sources_.begin(), sources_.end(), [&](const Source& s) { return s.name == name; }),
                   sources_.end());
}

}  // namespace lh
