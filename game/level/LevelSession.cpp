// SPDX-License-Identifier: MIT
// The recording is the tester's file, not the player's progress: it goes where the command line
// said, whatever the run's result.
#include "game/level/LevelSession.h"

namespace game {

std::string LevelSession::saveRecording(const lh::InputRecording& recording) const {
    if (recordFile.empty()) return {};
    std::string error = recording.save(recordFile);
    if (error.empty()) ++recorded->saved;
    recorded->error = error;
    return error;
}

}  // namespace game
