// SPDX-License-Identifier: MIT
// Keeps the sound back-end's own chatter out of the terminal: ALSA writes a screenful of lines to
// standard error on a machine without a sound card ("cannot find card '0'", "Unknown PCM
// default"), which say nothing the game's one log line ("audio: no sound device") does not. While
// one of these lives, standard error goes nowhere; LONGHAUL_AUDIO_DEBUG=1 lets it through for
// whoever hunts a sound problem.
#pragma once

namespace lh {

class QuietBackEnd {
public:
    QuietBackEnd();
    ~QuietBackEnd();
    QuietBackEnd(const QuietBackEnd&) = delete;
    QuietBackEnd& operator=(const QuietBackEnd&) = delete;

    // Whether the chatter is let through (LONGHAUL_AUDIO_DEBUG set to anything but "0" or "").
    static bool asked();

private:
    int saved_ = -1;  // standard error as it was
};

}  // namespace lh
