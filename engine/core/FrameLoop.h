// SPDX-License-Identifier: MIT
// The game's frame loop as one step at a time. The platform calls step() from its own loop
// (Platform::runFrames) — a desktop's that blocks between frames, a browser's animation frames —
// so nothing in the game ever waits by itself: what it wants to wait for, it says in Next.
#pragma once

namespace lh {

class FrameLoop {
public:
    // What the platform does after a step.
    struct Next {
        bool over = false;         // the game is over (the player closed the window, the game quit)
        int exitStatus = 0;        // when over: the program's exit status
        double waitSeconds = 0;    // before the next step, wait this long (the player's frame cap,
                                   // a game in the background)
        bool wakeOnEvent = false;  // ... or until the window has an event, if that comes first

        static Next again() { return {}; }
        static Next after(double seconds, bool wakeOnEvent = false) { return {false, 0, seconds, wakeOnEvent}; }
        static Next end(int exitStatus) { return {true, exitStatus, 0, false}; }
    };

    virtual ~FrameLoop() = default;
    virtual Next step() = 0;
};

}  // namespace lh
