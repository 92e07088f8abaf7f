// SPDX-License-Identifier: MIT
// What this process's command line asked of the levels it plays, and what came of it: who drives
// (the autopilot, `--autopilot [reckless]`), where a run is saved (`--record FILE`), and the
// recording the next run plays instead of the player's input (`--replay FILE`); the autopilot
// leaves its last outcome here for the command line to print. A service of the game's engine
// (engine.subsystem<LevelSession>()), set by runGame (app/RunGame.cpp) before a level opens and read
// as a level begins.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Subsystem.h"
#include "engine/input/InputRecording.h"
#include "game/level/Autopilot.h"

namespace game {

class LevelSession : public lh::Subsystem {
public:
    Autopilot::Mode autopilot = Autopilot::Mode::Off;  // in every gameplay scene of this process
    std::filesystem::path recordFile;                  // empty: runs are not saved
    std::optional<lh::InputRecording> replay;          // taken by the next run that begins
    Autopilot::Outcome autopilotOutcome;               // of the last level the autopilot drove

    // What became of the runs saved to recordFile; shared, so the command line still reads it
    // once the engine (and the last run, saved as it goes) is gone.
    struct Recorded {
        int saved = 0;      // runs written
        std::string error;  // why the last one could not be written, or ""
    };
    std::shared_ptr<Recorded> recorded = std::make_shared<Recorded>();

    // Writes a run's recording to recordFile; returns "" (also without a record file) or what
    // went wrong, which `recorded` keeps too.
    std::string saveRecording(const lh::InputRecording& recording) const;
};

}  // namespace game
