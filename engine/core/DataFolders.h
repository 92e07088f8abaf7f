// SPDX-License-Identifier: MIT
// Where the player's files live: the user's settings.json in the config folder, the log in the
// state folder, the saved progress (prefs.db) and replays in the data folder. The platform says
// where they are (Platform::dataFolders: on the desktop by the XDG rules); --data-dir, the
// scenario runner and tests keep all three in one folder.
#pragma once

#include <filesystem>
#include <string>
#include <utility>

#include "engine/core/Log.h"

namespace lh {

class DataFolders {
public:
    // One line for the log about what readying the folders did.
    struct Note {
        Log::Level level;
        std::string text;
    };

    DataFolders() = default;
    DataFolders(std::filesystem::path config, std::filesystem::path state, std::filesystem::path data)
        : config_(std::move(config)), state_(std::move(state)), data_(std::move(data)) {}

    // Everything in one folder (--data-dir, the scenario runner, tests).
    static DataFolders single(const std::filesystem::path& dir) { return {dir, dir, dir}; }

    const std::filesystem::path& config() const { return config_; }  // settings.json
    const std::filesystem::path& state() const { return state_; }    // longhaul.log
    const std::filesystem::path& data() const { return data_; }      // prefs.db, replays

private:
    std::filesystem::path config_, state_, data_;
};

}  // namespace lh
