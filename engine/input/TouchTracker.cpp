// SPDX-License-Identifier: MIT
// Per-frame touch phases from pointer events.
#include "engine/input/TouchTracker.h"

#include <algorithm>

namespace lh {

void TouchTracker::down(std::int64_t source, float nx, float ny) {
    // A second down from a source that is still held means its up was lost: that touch ends.
    if (Pointer* p = held(source)) p->lifted = true;
    Pointer p;
    p.source = source;
    p.fingerId = freeFingerId();
    p.x = p.reportedX = nx;
    p.y = p.reportedY = ny;
    pointers_.push_back(p);
}

TouchTracker::Pointer* TouchTracker::held(std::int64_t source) {
    for (Pointer& p : pointers_)
        if (p.source == source && !p.lifted && !p.cancelled && !p.finished) return &p;
    return nullptr;
}

int TouchTracker::freeFingerId() const {
    for (int id = 0;; ++id) {
        bool used = std::any_of(pointers_.begin(), pointers_.end(), [&](const Pointer& p) { return p.fingerId == id; });
        if (!used) return id;
    }
}

void TouchTracker::fingerDown(std::int64_t finger, float nx, float ny) { down(finger, nx, ny); }

void TouchTracker::fingerMotion(std::int64_t finger, float nx, float ny) {
    if (Pointer* p = held(finger)) {
        p->x = nx;
        p->y = ny;
    }
}

void TouchTracker::fingerUp(std::int64_t finger, float nx, float ny) {
    if (Pointer* p = held(finger)) {
        p->x = nx;
        p->y = ny;
        p->lifted = true;
    }
}

void TouchTracker::mouseDown(float nx, float ny) { down(kMouse, nx, ny); }
void TouchTracker::mouseMotion(float nx, float ny) { fingerMotion(kMouse, nx, ny); }
void TouchTracker::mouseUp(float nx, float ny) { fingerUp(kMouse, nx, ny); }

void TouchTracker::cancelAll() {
    // A touch the game never saw begin must not be seen to end.
    std::erase_if(pointers_, [](const Pointer& p) { return !p.reported; });
    for (Pointer& p : pointers_)
        if (!p.finished) p.cancelled = true;
}

void TouchTracker::beginFrame(Input& input) {
    std::erase_if(pointers_, [](const Pointer& p) { return p.finished; });
    frame_.clear();
    const float w = static_cast<float>(input.screenWidth), h = static_cast<float>(input.screenHeight);
    for (Pointer& p : pointers_) {
        Touch t;
        t.fingerId = p.fingerId;
        if (!p.reported) {
            // Down and up within one frame still shows as a tap: began now, ended next frame.
            t.phase = TouchPhase::Began;
            p.reported = true;
        } else if (p.cancelled) {
            t.phase = TouchPhase::Canceled;
            p.finished = true;
        } else if (p.lifted) {
            t.phase = TouchPhase::Ended;
            p.finished = true;
        } else {
            t.phase = (p.x != p.reportedX || p.y != p.reportedY) ? TouchPhase::Moved : TouchPhase::Stationary;
        }
        p.reportedX = p.x;
        p.reportedY = p.y;
        t.position = {p.x * w, (1.0f - p.y) * h};
        frame_.push_back(t);
    }
    input.setTouches(frame_);
}

}  // namespace lh
