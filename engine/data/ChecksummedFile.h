// SPDX-License-Identifier: MIT
// The game's own small text files that must not be trusted once changed (a replay, a ghost
// track): a first line naming the kind of file ("longhaul-replay 1"), the body, and a closing line
// "check <16 hex digits>" holding the FNV-1a hash of everything before it. One reader and one
// writer serve every such format, so each format only reads and writes its body.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

namespace lh {

class ChecksummedFile {
public:
    // The largest such file read or written unless a format says otherwise: far more than an
    // hour's drive, and little enough to hold in memory.
    static constexpr std::size_t kMaxBytes = std::size_t{64} << 20;

    // The whole text of a file: `kind` on the first line, `body` (ending in a newline), the check.
    static std::string seal(const std::string& kind, const std::string& body);
    // Writes the sealed text whole (to "<file>.part" first, then renamed, so a crash leaves the
    // old file as it was; the ".part" never stays behind); the player's own files: folders 0700,
    // files 0600, never written through a link. A text larger than `maxBytes` is not written, as
    // load would refuse it. Returns "" or what went wrong, naming the file.
    static std::string save(const std::filesystem::path& file, const std::string& kind, const std::string& body,
                            std::size_t maxBytes = kMaxBytes);
    // Reads a file written by save: on success fills `body` (what lies between the first line and
    // the check line) and returns "". Otherwise returns one line naming the file: it cannot be
    // read (with why, unless it is missing: a folder, a pipe or a device is not waited on, nor is a
    // file larger than `maxBytes` read), it is not `kindName` ("not a ghost track"), it is cut
    // short, its checksum does not match, or something follows the check line; `body` is left as
    // it was.
    static std::string load(const std::filesystem::path& file, const std::string& kind, const std::string& kindName,
                            std::string& body, std::size_t maxBytes = kMaxBytes);

    // FNV-1a, for the check line and for versions of data files.
    static uint64_t hash(const std::string& bytes, uint64_t seed = 1469598103934665603ull);
    // The hash as the check line writes it: 16 lower-case hex digits.
    static std::string hex(uint64_t h);
};

}  // namespace lh
