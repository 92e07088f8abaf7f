// SPDX-License-Identifier: MIT
// Owner-only folders and files through POSIX calls: the mode is given when each one is created,
// so there is never a moment in which another user could open it.
#include "engine/core/PrivateFiles.h"

#include <fcntl.h>     // open
#include <sys/stat.h>  // mkdir
#include <unistd.h>    // close

#include <cerrno>
#include <vector>

namespace lh {

bool PrivateFiles::createFolders(const std::filesystem::path& dir, std::error_code& ec) {
    ec.clear();
    if (dir.empty()) return true;
    // The missing folders, innermost first, down to the first one that exists.
    std::vector<std::filesystem::path> missing;
    for (std::filesystem::path p = dir; !p.empty(); p = p.parent_path()) {
        std::error_code statEc;
        if (std::filesystem::exists(std::filesystem::symlink_status(p, statEc))) break;
        missing.push_back(p);
        if (p == p.parent_path()) break;
    }
    for (auto it = missing.rbegin(); it != missing.rend(); ++it) {
        if (::mkdir(it->c_str(), 0700) != 0 && errno != EEXIST) {
            ec = std::error_code(errno, std::generic_category());
            return false;
        }
    }
    if (!std::filesystem::is_directory(dir, ec)) {
        if (!ec) ec = std::make_error_code(std::errc::not_a_directory);
        return false;
    }
    return true;
}

bool PrivateFiles::createFile(const std::filesystem::path& file, std::error_code& ec) {
    ec.clear();
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) {
        ec = std::error_code(errno, std::generic_category());
        return false;
    }
    ::close(fd);
    return true;
}

}  // namespace lh
