// SPDX-License-Identifier: MIT
// The path of a level's best run, for its ghost: the truck's pose every few physics steps, with
// the level data's version it was driven on. Kept beside the best run's replay in the data
// folder as a short text file closed by a checksum.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace game {

class GhostTrack {
public:
    static constexpr int kEvery = 5;  // physics steps between two poses (a tenth of a second)

    struct Pose {
        lh::Vec3 position;
        lh::Quat rotation;
    };
    int level = 0;
    std::string levelVersion;
    std::vector<Pose> poses;  // poses[i] after i * kEvery steps

    // Writes the file whole (to a temporary name, then renamed); returns "" or what went wrong.
    std::string save(const std::filesystem::path& file) const;
    // Reads a file; returns "" or one line naming the file and what is wrong with it.
    std::string load(const std::filesystem::path& file);
    // The pose after `steps` physics steps, between the two nearest kept ones; the last one past
    // the end. Needs at least one pose.
    Pose at(float steps) const;
};

}  // namespace game
