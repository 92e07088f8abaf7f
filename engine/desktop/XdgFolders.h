// SPDX-License-Identifier: MIT
// The desktop's data folders, by the XDG base-directory rules: the user's settings.json in
// $XDG_CONFIG_HOME/longhaul, the log in $XDG_STATE_HOME/longhaul, the saved progress (prefs.db)
// and replays in $XDG_DATA_HOME/longhaul. A variable that is unset, empty or not an absolute path
// is ignored and its default under $HOME is used (~/.config, ~/.local/state, ~/.local/share).
// Every folder the game makes there, the migration's too, is 0700.
//
// Earlier versions kept everything in the data folder; migrateEarlierLayout() moves the settings
// and the log out of it once, losing nothing.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/DataFolders.h"

namespace lh {

using Getenv = std::function<const char*(const char*)>;

// The three folders from the environment (the process's own unless `getenv` is given). With no
// usable $HOME, those no absolute XDG variable places share one folder of this user alone: in
// $XDG_RUNTIME_DIR when it is private to the user, else inside a new folder of a unique name
// under $TMPDIR (or /tmp), made 0700 now; either way named "longhaul". `notes` then gets a line
// saying where, for the log.
DataFolders xdgDataFolders(const Getenv& getenv = {}, std::vector<DataFolders::Note>* notes = nullptr);

// Moves settings.json to the config folder and longhaul.log to the state folder when they are
// still in the data folder. A file already at the new place is kept, and the old one is moved
// beside it under a ".old" name, so nothing is lost. Call it before the log opens; the notes say
// what was moved, for the log.
std::vector<DataFolders::Note> migrateEarlierLayout(const DataFolders& folders);

}  // namespace lh
