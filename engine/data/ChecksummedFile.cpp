// SPDX-License-Identifier: MIT
// The check line must start a line of its own, so a file cut inside its last line reads as cut
// short rather than as a checksum that happens not to match.
#include "engine/data/ChecksummedFile.h"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <system_error>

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

std::string ChecksummedFile::save(const std::filesystem::path& file, const std::string& kind, const std::string& body) {
    std::error_code ec;
    if (file.has_parent_path()) PrivateFiles::createFolders(file.parent_path(), ec);
    const std::filesystem::path tmp = file.string() + ".part";
    std::filesystem::remove(tmp, ec);
    PrivateFiles::createFile(tmp, ec);
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out << seal(kind, body);
        out.flush();
        if (!out) return file.string() + ": could not be written";
    }
    std::filesystem::rename(tmp, file, ec);
    if (ec) return file.string() + ": could not be written (" + ec.message() + ")";
    return {};
}

std::string ChecksummedFile::load(const std::filesystem::path& file, const std::string& kind,
                                  const std::string& kindName, std::string& body) {
    const std::string name = file.string();
    std::ifstream f(file, std::ios::binary);
    if (!f) return name + ": cannot be read";
    std::stringstream buf;
    buf << f.rdbuf();
    const std::string all = buf.str();
    const std::string first = kind + "\n";
    if (all.rfind(first, 0) != 0) return name + ": not " + kindName;
    const size_t checkAt = all.rfind("check ");
    if (checkAt == std::string::npos || checkAt < first.size() || all[checkAt - 1] != '\n')
        return name + ": damaged (no checksum; the file is cut short)";
    if (all.compare(checkAt + 6, 16, hex(hash(all.substr(0, checkAt)))) != 0)
        return name + ": damaged (its checksum does not match)";
    body = all.substr(first.size(), checkAt - first.size());
    return {};
}

}  // namespace lh
