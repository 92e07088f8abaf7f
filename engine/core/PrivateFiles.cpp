// SPDX-License-Identifier: MIT
// Owner-only folders and files through POSIX calls: the mode is given when each one is created,
// so there is never a moment in which another user could open it. Only calls every POSIX system
// has (a browser's file system emulation included) are used.
#include "engine/core/PrivateFiles.h"

#include <fcntl.h>     // open
#include <stdlib.h>    // mkdtemp
#include <sys/stat.h>  // mkdir, stat
#include <unistd.h>    // close, read, write, fsync, unlink

#include <algorithm>  // std::min
#include <cerrno>
#include <cstdint>  // SIZE_MAX
#include <cstdio>   // rename
#include <vector>

namespace lh {

namespace {

std::string errorText(int error) { return std::error_code(error, std::generic_category()).message(); }

// What a path that is not a regular file is, as a refusal says it.
std::string notAFile(mode_t mode) {
    if (S_ISDIR(mode)) return "it is a folder";
    if (S_ISFIFO(mode)) return "it is a named pipe, not a file";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "it is a device, not a file";
    if (S_ISSOCK(mode)) return "it is a socket, not a file";
    return "it is not a regular file";
}

// Syncs a folder, so a rename or a new name in it is on disk too. Some file systems cannot;
// the rename has happened either way.
void syncFolder(const std::filesystem::path& folder) {
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return;
    (void)::fsync(fd);
    ::close(fd);
}

}  // namespace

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
    // Never blocks: a named pipe in the file's place is an error, not a wait for a reader.
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0600);
    if (fd < 0) {
        ec = std::error_code(errno, std::generic_category());
        return false;
    }
    ::close(fd);
    return true;
}

PrivateFiles::Read PrivateFiles::readWhole(const std::filesystem::path& file, std::size_t maxBytes, std::string& text) {
    Read r;
    struct stat st {};
    if (::stat(file.c_str(), &st) != 0) {
        r.missing = errno == ENOENT || errno == ENOTDIR;
        r.why = r.missing ? "it does not exist" : errorText(errno);
        return r;
    }
    if (!S_ISREG(st.st_mode)) {
        r.why = notAFile(st.st_mode);
        return r;
    }
    if (static_cast<std::uintmax_t>(st.st_size) > maxBytes) {
        r.why = "it is larger than " + sizeText(maxBytes);
        return r;
    }
    // Checked again on what was opened: the path may have changed in between.
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) {
        r.missing = errno == ENOENT;
        r.why = r.missing ? "it does not exist" : errorText(errno);
        return r;
    }
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        r.why = notAFile(st.st_mode);
        ::close(fd);
        return r;
    }
    // One byte past the cap tells a file that grew past it while being read.
    const std::size_t room = maxBytes < SIZE_MAX ? maxBytes + 1 : maxBytes;
    std::string read;
    read.resize(std::min<std::uintmax_t>(static_cast<std::uintmax_t>(st.st_size) + 1, room));
    std::size_t done = 0;
    for (;;) {
        if (done == read.size()) {
            if (done >= room) break;
            read.resize(std::min(read.size() * 2, room));
        }
        const ssize_t n = ::read(fd, read.data() + done, read.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            r.why = errorText(errno);
            ::close(fd);
            return r;
        }
        if (n == 0) break;
        done += static_cast<std::size_t>(n);
    }
    ::close(fd);
    if (done > maxBytes) {
        r.why = "it is larger than " + sizeText(maxBytes);
        return r;
    }
    read.resize(done);
    text = std::move(read);
    r.ok = true;
    return r;
}

std::string PrivateFiles::writeWhole(const std::filesystem::path& file, const std::string& text,
                                     const std::string& tempSuffix) {
    std::error_code ec;
    const std::filesystem::path folder = file.parent_path();
    if (!folder.empty() && !createFolders(folder, ec))
        return "its folder " + folder.string() + " cannot be made (" + ec.message() + ")";
    std::filesystem::path temp = file;
    temp += tempSuffix;
    // An earlier write's leftover (or a link someone put there) goes first: the new file is made
    // afresh, so nothing is ever written through a link.
    if (::unlink(temp.c_str()) != 0 && errno != ENOENT)
        return temp.string() + " is in the way (" + errorText(errno) + ")";
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) return errorText(errno);
    std::string why;
    for (std::size_t done = 0; done < text.size() && why.empty();) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) why = errorText(errno);
        else done += static_cast<std::size_t>(n);
    }
    if (why.empty() && ::fsync(fd) != 0) why = errorText(errno);
    if (::close(fd) != 0 && why.empty()) why = errorText(errno);
    if (why.empty()) why = replace(temp, file);
    if (!why.empty()) ::unlink(temp.c_str());
    return why;
}

std::string PrivateFiles::replace(const std::filesystem::path& from, const std::filesystem::path& to) {
    if (std::rename(from.c_str(), to.c_str()) != 0) return errorText(errno);
    syncFolder(to.parent_path());
    return {};
}

bool PrivateFiles::removeLeftover(const std::filesystem::path& path) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0 || S_ISDIR(st.st_mode)) return false;
    return ::unlink(path.c_str()) == 0;
}

std::filesystem::path PrivateFiles::makeUniqueFolder(const std::filesystem::path& base, const std::string& prefix,
                                                     std::error_code& ec) {
    ec.clear();
    const std::string pattern = (base / (prefix + "XXXXXX")).string();
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    if (!::mkdtemp(name.data())) {
        ec = std::error_code(errno, std::generic_category());
        return {};
    }
    return std::filesystem::path(name.data());
}

std::string PrivateFiles::sizeText(std::size_t bytes) {
    constexpr std::size_t kKiB = 1024, kMiB = kKiB * 1024;
    if (bytes >= kMiB && bytes % kMiB == 0) return std::to_string(bytes / kMiB) + " MiB";
    if (bytes >= kKiB && bytes % kKiB == 0) return std::to_string(bytes / kKiB) + " KiB";
    return std::to_string(bytes) + " bytes";
}

}  // namespace lh
