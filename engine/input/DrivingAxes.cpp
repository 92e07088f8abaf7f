// SPDX-License-Identifier: MIT
// Combines the keyboard and the named sources into the frame's driving axes.
#include "engine/input/DrivingAxes.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Input.h"

namespace lh {

namespace {
// Merges the keys and the named sources into one DrivingInput and writes it to the engine's input.
// beginFrame gathers the sources set since the last frame into fromSources_ and clears their
// marks, so a source that is not set again drops out. fixedStep joins that same sum with the keys
// as they are now, lets stepSource replace the result, shows it to the taps and writes it.
float larger(float a, float b) { return std::fabs(b) > std::fabs(a) ? b : a; }
}  // namespace

DrivingInput DrivingAxes::keyboard() const {
    const Input& k = engine_.input();
    DrivingInput in;
    bool left = k.actionDown("left"), right = k.actionDown("right");
    // Both keys held cancel out to 0, which leaves the steering to any source.
    in.steer = (right ? 1.0f : 0.0f) - (left ? 1.0f : 0.0f);
    in.throttle = k.actionDown("accelerate") ? 1.0f : 0.0f;
    in.brake = k.actionDown("reverse") ? 1.0f : 0.0f;
    in.handbrake = k.actionDown("handbrake");
    return in;
}

namespace {
DrivingInput combined(DrivingInput out, const DrivingInput& with) {
    // The clamp is needed because setSource stores its values unchecked. Keys at 1 against a
    // source at -0.4 give 1; at equal strength larger keeps its first argument, here the keys.
    out.steer = std::clamp(larger(out.steer, with.steer), -1.0f, 1.0f);
    out.throttle = std::clamp(larger(out.throttle, with.throttle), 0.0f, 1.0f);
    out.brake = std::clamp(larger(out.brake, with.brake), 0.0f, 1.0f);
    out.handbrake = out.handbrake || with.handbrake;
    return out;
}
}  // namespace

void DrivingAxes::beginFrame() {
    DrivingInput sources;
    for (Source& s : sources_) {
        if (!s.fresh) continue;
        sources.steer = larger(sources.steer, s.in.steer);
        sources.throttle = larger(sources.throttle, s.in.throttle);
        sources.brake = larger(sources.brake, s.in.brake);
        sources.handbrake = sources.handbrake || s.in.handbrake;
        s.fresh = false;
    }
    fromSources_ = sources;
    write(combined(keyboard(), fromSources_));
}

void DrivingAxes::fixedStep(float /*dt*/) {
    DrivingInput in = combined(keyboard(), fromSources_);
    if (stepSource && !stepSource(in)) stepSource = nullptr;            // the replay has ended
    for (size_t i = 0; i < stepTaps_.size(); ++i) stepTaps_[i].fn(in);  // a tap may add another
    write(in);
}

int DrivingAxes::addStepTap(std::function<void(const DrivingInput&)> tap) {
    // Ids count up and are not reset by relaunch, so an id from before it cannot remove a newer
    // tap.
    stepTaps_.push_back({nextTap_, std::move(tap)});
    return nextTap_++;
}

void DrivingAxes::removeStepTap(int id) {
    stepTaps_.erase(std::remove_if(stepTaps_.begin(), stepTaps_.end(), [&](const Tap& t) { return t.id == id; }),
                    stepTaps_.end());
}

void DrivingAxes::write(const DrivingInput& out) {
    current_ = out;
    Input& in = engine_.input();
    in.steer = out.steer;
    in.throttle = out.throttle;
    in.brake = out.brake;
    in.handbrake = out.handbrake;
}

void DrivingAxes::setSource(const std::string& name, float steer, float throttle, float brake, bool handbrake) {
    auto it = std::find_if(sources_.begin(), sources_.end(), [&](const Source& s) { return s.name == name; });
    // The iterator is taken from insert because growing the vector invalidates the old one.
    if (it == sources_.end()) it = sources_.insert(sources_.end(), Source{name, {}, false});
    it->in = {steer, throttle, brake, handbrake};
    it->fresh = true;
}

// What the source gave to fromSources_ this frame still counts until the next beginFrame.
void DrivingAxes::clearSource(const std::string& name) {
    sources_.erase(std::remove_if(sources_.begin(), sources_.end(), [&](const Source& s) { return s.name == name; }),
                   sources_.end());
}

}  // namespace lh
