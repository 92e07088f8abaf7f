// SPDX-License-Identifier: MIT
// The desktop clipboard, where the share button puts the game's title and store link when there
// is no platform send mechanism. With a window it is the system clipboard (SDL); headless runs and
// runs without SDL video keep the text in memory, so tests never touch the user's clipboard.
#pragma once

#include <string>

#include "engine/core/Subsystem.h"

namespace lh {

class Log;

class Clipboard : public Subsystem {
public:
    enum class Mode { System, Memory };

    Clipboard(Log& log, Mode mode);

    // Puts text on the clipboard. System mode uses SDL's clipboard while SDL video is initialised
    // (a window exists) and the memory copy otherwise. False, with an error line, when the system
    // clipboard refuses it; the memory copy is left as it was then.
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
    std::string memory_;
};

}  // namespace lh
