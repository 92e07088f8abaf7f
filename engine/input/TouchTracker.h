// SPDX-License-Identifier: MIT
// Turns pointer events (fingers and the mouse) into the per-frame touch list that components read:
// began on the frame a finger goes down, moved or stationary while it stays, ended on the frame it
// lifts, then gone. Knows nothing of SDL, so it is tested with plain calls.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Input.h"

namespace lh {

class TouchTracker {
public:
    // Event positions are normalised to the window: (0, 0) top-left, (1, 1) bottom-right, as
    // touch screens report them. `finger` is the device's own id for the finger.
    void fingerDown(std::int64_t finger, float nx, float ny);
    void fingerMotion(std::int64_t finger, float nx, float ny);
    void fingerUp(std::int64_t finger, float nx, float ny);
    // The left mouse button plays a finger of its own, so a desktop player can drag like a touch.
    void mouseDown(float nx, float ny);
    void mouseMotion(float nx, float ny);
    void mouseUp(float nx, float ny);
    // Every finger is lost at once (the window lost focus, the app went to the background): each
    // touch already reported ends with the cancelled phase; one not yet reported is dropped.
    void cancelAll();

    // Builds this frame's touch list from the events since the last call and hands it to
    // `input`, in pixels from the bottom-left corner of input's screen size. Call once per frame,
    // before the engine's frame.
    void beginFrame(Input& input);

    // The list of the latest beginFrame, in the order the fingers went down.
    const std::vector<Touch>& touches() const { return frame_; }

private:
    struct Pointer {
        std::int64_t source = 0;  // device finger id, or kMouse
        int fingerId = 0;         // small id the game sees, the lowest free one when it went down
        float x = 0, y = 0;       // latest normalised position
        float reportedX = 0, reportedY = 0;
        bool reported = false;  // its began phase has been handed out
        bool lifted = false;    // up received; reported as ended on the next frame
        bool cancelled = false;
        bool finished = false;  // ended or cancelled has been handed out: removed next frame
    };
    static constexpr std::int64_t kMouse = INT64_MIN;

    void down(std::int64_t source, float nx, float ny);
    Pointer* held(std::int64_t source);
    int freeFingerId() const;

    std::vector<Pointer> pointers_;
    std::vector<Touch> frame_;
};

}  // namespace lh
