// SPDX-License-Identifier: MIT
// The recording is the tester's file, not the player's progress: it goes where the command line
// said, whatever the run's result.
#include "game/level/LevelSession.h"

namespace game {

std::string LevelSession::saveRecording(const lh::InputRecording& recording) const {
    if (recordFile.empty()) return {};
    return recording.save(recordFile);
}

}  // namespace game
