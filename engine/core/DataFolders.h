// SPDX-License-Identifier: MIT
// Where the player's files live. By the XDG base-directory rules: the user's settings.json in
// $XDG_CONFIG_HOME/longhaul, the log in $XDG_STATE_HOME/longhaul, the saved progress (prefs.db)
// and replays in $XDG_DATA_HOME/longhaul. A variable that is unset, empty or not an absolute path
// is ignored and its default under $HOME is used (~/.config, ~/.local/state, ~/.local/share).
//
// Earlier versions kept everything in the data folder; migrateEarlierLayout() moves the settings
// and the log out of it once, losing nothing. --data-dir keeps all three in one folder.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace lh {

class DataFolders {
public:
    using Getenv = std::function<const char*(const char*)>;
    // One line for the log about what the migration did.
    struct Note {
        Log::Level level;
        std::string text;
    };

    DataFolders() = default;
    DataFolders(std::filesystem::path config, std::filesystem::path state, std::filesystem::path data)
        : config_(std::move(config)), state_(std::move(state)), data_(std::move(data)) {}

    // The three folders from the environment (the process's own unless `getenv` is given). With
    // no usable $HOME either, they fall back to one folder under the temporary folder.
    static DataFolders fromEnvironment(const Getenv& getenv = {});
    // Everything in one folder (--data-dir, the scenario runner, tests).
    static DataFolders single(const std::filesystem::path& dir) { return {dir, dir, dir}; }

    const std::filesystem::path& config() const { return config_; }  // settings.json
    const std::filesystem::path& state() const { return state_; }    // longhaul.log
    const std::filesystem::path& data() const { return data_; }      // prefs.db, replays

    // Moves settings.json to the config folder and longhaul.log to the state folder when they
    // are still in the data folder. A file already at the new place is kept, and the old one is
    // moved beside it under a ".old" name, so nothing is lost. Call it before the log opens; the
    // notes say what was moved, for the log.
    std::vector<Note> migrateEarlierLayout() const;

private:
    std::filesystem::path config_, state_, data_;
};

}  // namespace lh
