// SPDX-License-Identifier: MIT
// Whether the game is sent to the background, as a phone sends a game it switches away from:
// while the window is minimised, or has lost the focus (unless the player's option
// window.runInBackground keeps it running), no frame runs at all — no game time or advert time
// passes and nothing is triggered — and the game goes on where it was once the window is back.
// The window feeds it its events; the scenario runner feeds it `window blur` and the like.
#pragma once

namespace lh {

class Settings;

class BackgroundPause {
public:
    enum class WindowEvent { FocusLost, FocusGained, Minimized, Restored };

    void onWindowEvent(WindowEvent e);
    // No frame should run now.
    bool suspended(const Settings& settings) const;
    bool focused() const { return focused_; }
    void reset() { *this = BackgroundPause{}; }

private:
    bool focused_ = true;
    bool minimized_ = false;
};

}  // namespace lh
