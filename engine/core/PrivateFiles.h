// SPDX-License-Identifier: MIT
// Folders and files of the player's data (saved progress, the log, settings, replays) are the
// player's alone: the game makes them readable by their owner only (folders 0700, files 0600).
// What already exists keeps the permissions it has, so a folder the player shares on purpose
// stays shared.
//
// Reading and writing them is done here too, the same way for every kind of file: a reader takes
// only a regular file (a named pipe would wait forever, a device never ends) and no more than a
// cap; a writer writes the whole file beside it first and renames it into place, so a kill leaves
// either the old file or the new one, and never writes through a symbolic link planted in its
// place. These, and the saved-progress store's transactions, are the game's durable writes.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <system_error>

namespace lh {

class PrivateFiles {
public:
    // Creates `dir` and any missing parents, each one it creates 0700. Returns false with ec set
    // when a folder cannot be made; an existing folder is success.
    static bool createFolders(const std::filesystem::path& dir, std::error_code& ec);
    // Creates `file` empty with 0600 when it does not exist yet; an existing file is left as it is.
    // A symbolic link in its place is not followed. Returns false with ec set when it cannot be
    // created.
    static bool createFile(const std::filesystem::path& file, std::error_code& ec);

    struct Read {
        bool ok = false;
        bool missing = false;  // nothing at all at that path
        std::string why;       // when not ok: "it is a folder", "it is larger than 1 MiB", …
    };
    // The whole of a regular file (a link to one is followed), at most `maxBytes` of it, into
    // `text`. Anything else (a folder, a named pipe, a device, a larger file) is refused at once
    // without waiting or reading it; `text` is then left as it was.
    static Read readWhole(const std::filesystem::path& file, std::size_t maxBytes, std::string& text);

    // Writes `text` as the whole of `file`: first to `file` + `tempSuffix` (made 0600, never
    // through a link), synced, then renamed over `file` and the folder synced, so `file` is the
    // old one or the new one whatever moment the game is stopped at. Missing folders are made
    // 0700. Returns "" or why it could not be written; the temporary file never stays behind.
    static std::string writeWhole(const std::filesystem::path& file, const std::string& text,
                                  const std::string& tempSuffix = ".part");

    // Renames `from` over `to` and syncs the folder; "" or why not.
    static std::string replace(const std::filesystem::path& from, const std::filesystem::path& to);
    // Removes what an interrupted write left at `path` (a file or a link, never a folder's
    // content); true when something was removed.
    static bool removeLeftover(const std::filesystem::path& path);

    // A new folder of a name no one can guess or take first ("<base>/<prefix>XXXXXX", made 0700
    // at once), or empty with ec set.
    static std::filesystem::path makeUniqueFolder(const std::filesystem::path& base, const std::string& prefix,
                                                  std::error_code& ec);

    // "1 MiB", "64 MiB", "512 bytes": a size cap as messages give it.
    static std::string sizeText(std::size_t bytes);
};

}  // namespace lh
