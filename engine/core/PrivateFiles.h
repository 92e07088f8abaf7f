// SPDX-License-Identifier: MIT
// Folders and files of the player's data (saved progress, the log) are the player's alone: the
// game makes them readable by their owner only (folders 0700, files 0600). What already exists
// keeps the permissions it has, so a folder the player shares on purpose stays shared.
#pragma once

#include <filesystem>
#include <system_error>

namespace lh {

class PrivateFiles {
public:
    // Creates `dir` and any missing parents, each one it creates 0700. Returns false with ec set
    // when a folder cannot be made; an existing folder is success.
    static bool createFolders(const std::filesystem::path& dir, std::error_code& ec);
    // Creates `file` empty with 0600 when it does not exist yet; an existing file is left as it is.
    // Returns false with ec set when it cannot be created.
    static bool createFile(const std::filesystem::path& file, std::error_code& ec);
};

}  // namespace lh
