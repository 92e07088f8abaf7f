// SPDX-License-Identifier: MIT
// The check line must start a line of its own, so a file cut inside its last line reads as cut
// short rather than as a checksum that happens not to match; and it must end the file, so nothing
// can ride along behind a good check.
#include "engine/data/ChecksummedFile.h"

#include <cstdio>

#include "engine/core/PrivateFiles.h"

namespace lh {

uint64_t ChecksummedFile::hash(const std::string& bytes, uint64_t seed) {
    uint64_t h = seed;
    for (unsigned char c : bytes) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

std::string ChecksummedFile::hex(uint64_t h) {
    char buf[24];
    std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(h));
    return buf;
}

std::string ChecksummedFile::seal(const std::string& kind, const std::string& body) {
    std::string text = kind + "\n" + body;
    return text + "check " + hex(hash(text)) + "\n";
}

std::string ChecksummedFile::save(const std::filesystem::path& file, const std::string& kind, const std::string& body,
                                  std::size_t maxBytes) {
    const std::string text = seal(kind, body);
    if (text.size() > maxBytes)
        return file.string() + ": could not be written (larger than " + PrivateFiles::sizeText(maxBytes) +
               ", more than it may be read back)";
    if (const std::string why = PrivateFiles::writeWhole(file, text); !why.empty())
        return file.string() + ": could not be written (" + why + ")";
    return {};
}

std::string ChecksummedFile::load(const std::filesystem::path& file, const std::string& kind,
                                  const std::string& kindName, std::string& body, std::size_t maxBytes) {
    const std::string name = file.string();
    std::string all;
    const PrivateFiles::Read read = PrivateFiles::readWhole(file, maxBytes, all);
    if (read.missing) return name + ": cannot be read";
    if (!read.ok) return name + ": cannot be read (" + read.why + ")";
    const std::string first = kind + "\n";
    if (all.rfind(first, 0) != 0) return name + ": not " + kindName;
    const size_t checkAt = all.rfind("check ");
    if (checkAt == std::string::npos || checkAt < first.size() || all[checkAt - 1] != '\n')
        return name + ": damaged (no checksum; the file is cut short)";
    if (all.compare(checkAt + 6, 16, hex(hash(all.substr(0, checkAt)))) != 0)
        return name + ": damaged (its checksum does not match)";
    // The check line ends the file (its line break may be missing, nothing else).
    const size_t end = checkAt + 6 + 16;
    if (all.size() > end && all.compare(end, std::string::npos, "\n") != 0)
        return name + ": damaged (something follows its check line)";
    body = all.substr(first.size(), checkAt - first.size());
    return {};
}

}  // namespace lh
