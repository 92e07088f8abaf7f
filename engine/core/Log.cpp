// SPDX-License-Identifier: MIT
// The game's log: formats each event as one "level: text" line, keeps it for this run, echoes it
// to stderr and appends it to longhaul.log, flushed at once so a crash never eats the last lines.
#include "engine/core/Log.h"

#include <algorithm>     // std::count_if
#include <chrono>        // time stamps
#include <cstdio>        // stderr
#include <ctime>         // gmtime_r, strftime
#include <system_error>  // filesystem calls without throwing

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

}  // namespace

void Log::openFile(const std::filesystem::path& dir) {
    if (file_.is_open()) file_.close();
    filePath_.clear();
    std::error_code ec;
    PrivateFiles::createFolders(dir, ec);
    filePath_ = dir / "longhaul.log";
    if (!startFile(true)) {
        const std::filesystem::path path = filePath_;
        filePath_.clear();
        const bool echo = echo_;
        echo_ = true;  // nowhere else would this reach anyone
        error("log: cannot open " + path.string() + (ec ? " (" + ec.message() + ")" : std::string()) +
              "; logging to stderr only");
        echo_ = echo;
    }
}

bool Log::startFile(bool rotate) {
    if (file_.is_open()) file_.close();
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(filePath_, ec);
    fileBytes_ = ec ? 0 : size;
    if (rotate && !ec && size >= maxFileBytes()) {
        std::filesystem::path older = filePath_;
        older += ".1";
        std::filesystem::rename(filePath_, older, ec);
        fileBytes_ = 0;  // moved aside, or (when it cannot be) tried again a megabyte later
    }
    PrivateFiles::createFile(filePath_, ec);
    file_.clear();
    file_.open(filePath_, std::ios::out | std::ios::app);
    if (!file_.is_open()) {
        file_.clear();
        return false;
    }
    if (!runHeader_.empty()) writeFileLine("info: " + runHeader_);
    return true;
}

void Log::writeFileLine(const std::string& line) {
    const std::string stamp = stamps_ ? utcNow() + " " : std::string();
    file_ << stamp << line << '\n';
    file_.flush();
    fileBytes_ += stamp.size() + line.size() + 1;
}

void Log::write(Level level, std::string_view text) {
    std::string line = levelName(level);
    line += ": ";
    line.reserve(line.size() + text.size());
    for (char c : text) line += (c == '\n' || c == '\r') ? ' ' : c;

    if (echo_) {
        std::fwrite(line.data(), 1, line.size(), stderr);
        std::fputc('\n', stderr);
    }
    if (file_.is_open()) {
        // A full file starts afresh, the one before kept as longhaul.log.1.
        if (fileBytes_ + line.size() >= maxFileBytes()) startFile(true);
        if (file_.is_open()) writeFileLine(line);
    }
    lines_.push_back(std::move(line));
}

int Log::countContaining(std::string_view text) const {
    return static_cast<int>(std::count_if(lines_.begin(), lines_.end(),
                                          [text](const std::string& l) { return l.find(text) != std::string::npos; }));
}

}  // namespace lh
