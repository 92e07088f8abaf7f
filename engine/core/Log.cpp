// SPDX-License-Identifier: MIT
// The game's log: formats each event as one "level: text" line, keeps it when asked, echoes it to
// stderr and appends it to longhaul.log with one write, so a crash never eats the last lines.
#include "engine/core/Log.h"

#include <fcntl.h>     // open
#include <sys/stat.h>  // fstat
#include <unistd.h>    // write, close

#include <algorithm>     // std::count_if
#include <cerrno>        // what a failed write says
#include <chrono>        // time stamps
#include <cstdio>        // stderr, rename
#include <ctime>         // gmtime_r, strftime
#include <system_error>  // error texts

#include "engine/core/PrivateFiles.h"

namespace lh {

const char* Log::levelName(Level level) {
    switch (level) {
        case Level::Info: return "info";
        case Level::Warning: return "warning";
        case Level::Error: return "error";
    }
    return "error";
}

namespace {

std::string utcNow() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    const auto millis = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[40];
    const std::size_t n = std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &utc);
    std::snprintf(text + n, sizeof text - n, ".%03dZ", static_cast<int>(millis));
    return text;
}

std::string errorText(int error) { return std::error_code(error, std::generic_category()).message(); }

// The length of the longest start of `text` of at most `max` bytes that does not end inside a
// UTF-8 character.
std::size_t cutAt(std::string_view text, std::size_t max) {
    if (text.size() <= max) return text.size();
    std::size_t n = max;
    while (n > 0 && (static_cast<unsigned char>(text[n]) & 0xc0) == 0x80) --n;
    return n;
}

}  // namespace

Log::~Log() { closeFile(); }

Log::Log(Log&& other) noexcept { *this = std::move(other); }

Log& Log::operator=(Log&& other) noexcept {
    if (this == &other) return *this;
    closeFile();
    fd_ = other.fd_;
    other.fd_ = -1;
    fileBytes_ = other.fileBytes_;
    runHeader_ = std::move(other.runHeader_);
    stamps_ = other.stamps_;
    filePath_ = std::move(other.filePath_);
    echo_ = other.echo_;
    keep_ = other.keep_;
    failing_ = other.failing_;
    lost_ = other.lost_;
    failure_ = std::move(other.failure_);
    lines_ = std::move(other.lines_);
    return *this;
}

std::string Log::excerpt(std::string_view text, std::size_t max) {
    if (text.size() <= max) return std::string(text);
    return std::string(text.substr(0, cutAt(text, max))) + "… (" + std::to_string(text.size()) + " bytes)";
}

void Log::closeFile() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

void Log::openFile(const std::filesystem::path& dir) {
    closeFile();
    filePath_.clear();
    std::error_code ec;
    PrivateFiles::createFolders(dir, ec);
    filePath_ = dir / "longhaul.log";
    failing_ = false;
    lost_ = 0;
    if (!startFile(true)) {
        const std::filesystem::path path = filePath_;
        filePath_.clear();
        const bool echo = echo_;
        echo_ = true;  // nowhere else would this reach anyone
        error("log: cannot open " + path.string() + " (" + (ec ? ec.message() : failure_) +
              "); logging to stderr only");
        echo_ = echo;
    }
}

bool Log::startFile(bool rotate) {
    closeFile();
    struct stat st {};
    const bool there = ::lstat(filePath_.c_str(), &st) == 0 && S_ISREG(st.st_mode);
    fileBytes_ = there ? static_cast<std::uintmax_t>(st.st_size) : 0;
    if (rotate && there && fileBytes_ >= maxFileBytes()) {
        std::filesystem::path older = filePath_;
        older += ".1";
        std::rename(filePath_.c_str(), older.c_str());
        fileBytes_ = 0;  // moved aside, or (when it cannot be) tried again a megabyte later
    }
    // Never through a link, and never waiting for a pipe's reader: only a regular file is the log.
    fd_ = ::open(filePath_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0600);
    if (fd_ < 0) {
        failure_ = errno == ELOOP ? "it is a symbolic link, which the log does not follow" : errorText(errno);
        return false;
    }
    if (::fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode)) {
        failure_ = "it is not a regular file";
        closeFile();
        return false;
    }
    fileBytes_ = static_cast<std::uintmax_t>(st.st_size);
    if (!runHeader_.empty()) writeFileLine("info: " + runHeader_);
    return true;
}

bool Log::writeToFile(const std::string& bytes) {
    for (std::size_t done = 0; done < bytes.size();) {
        const ssize_t n = ::write(fd_, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            failure_ = n < 0 ? errorText(errno) : "nothing was written";
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    fileBytes_ += bytes.size();
    return true;
}

void Log::writeFileLine(const std::string& line) {
    const std::string stamp = stamps_ ? utcNow() + " " : std::string();
    if (failing_) {
        // Writing works again: first what the file is missing.
        const std::string note = stamp + "warning: log: " + std::to_string(lost_) + " line" + (lost_ == 1 ? "" : "s") +
                                 " could not be written here (" + failure_ + ")\n";
        if (!writeToFile(note)) {
            ++lost_;
            return;
        }
        failing_ = false;
        lost_ = 0;
    }
    if (writeToFile(stamp + line + '\n')) return;
    failing_ = true;
    lost_ = 1;
    // Said once, wherever the log is echoed: the file is where the lines would have gone.
    std::string said = "error: log: cannot write " + filePath_.string() + " (" + failure_ +
                       "); its lines are lost until it can be written again";
    std::fwrite(said.data(), 1, said.size(), stderr);
    std::fputc('\n', stderr);
    keep(std::move(said));
}

void Log::keep(std::string line) {
    if (keep_) lines_.push_back(std::move(line));
}

void Log::write(Level level, std::string_view text) {
    std::string line = levelName(level);
    line += ": ";
    const std::size_t room = maxLineBytes() - line.size();
    const std::size_t shown = cutAt(text, room);
    line.reserve(line.size() + shown + 32);
    for (char c : text.substr(0, shown)) line += (c == '\n' || c == '\r') ? ' ' : c;
    if (shown < text.size()) line += "… (cut: " + std::to_string(text.size()) + " bytes in all)";

    if (echo_) {
        std::fwrite(line.data(), 1, line.size(), stderr);
        std::fputc('\n', stderr);
    }
    if (fd_ >= 0) {
        // A full file starts afresh, the one before kept as longhaul.log.1.
        if (fileBytes_ + line.size() >= maxFileBytes() && !startFile(true)) {
            std::string said =
                "error: log: cannot open " + filePath_.string() + " again (" + failure_ + "); logging to stderr only";
            std::fwrite(said.data(), 1, said.size(), stderr);
            std::fputc('\n', stderr);
            keep(std::move(said));
        }
        if (fd_ >= 0) writeFileLine(line);
    }
    keep(std::move(line));
}

int Log::countContaining(std::string_view text) const {
    return static_cast<int>(std::count_if(lines_.begin(), lines_.end(),
                                          [text](const std::string& l) { return l.find(text) != std::string::npos; }));
}

}  // namespace lh
