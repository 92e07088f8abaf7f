// SPDX-License-Identifier: MIT
// The clipboard, where the share button puts the game's title and store link when there is no
// platform send mechanism. With a window it is the system clipboard (the platform's, while it has
// one); headless runs and a platform without one keep the text in memory, so tests never touch
// the user's clipboard.
#pragma once

#include <string>

#include "engine/core/Subsystem.h"

namespace lh {

class Log;
class Platform;

class Clipboard : public Subsystem {
public:
    enum class Mode { System, Memory };

    Clipboard(Log& log, Mode mode, Platform& platform);

    // Puts text on the clipboard. System mode uses the platform's clipboard while it has one (on
    // the desktop: while a window exists) and the memory copy otherwise. False, with an error
    // line, when the system clipboard refuses it; the memory copy is left as it was then.
    bool setText(const std::string& text);
    // What the clipboard holds: the system clipboard's text when it is in use, else the last text
    // set in memory.
    std::string text() const;
    // Whether setText goes to the system clipboard right now.
    bool usesSystem() const;
    Mode mode() const { return mode_; }

private:
    Log& log_;
    Mode mode_;
    Platform& platform_;
    std::string memory_;
};

}  // namespace lh
