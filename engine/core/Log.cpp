// The game's log: formats each event as one "level: text" line, keeps it for this run, echoes it
// to stderr and appends it to longhaul.log, flushed at once so a crash never eats the last lines.
#include "engine/core/Log.h"

#include <algorithm>     // std::count_if
#include <cstdio>        // stderr
#include <system_error>  // create_directories without throwing

namespace lh {

const char* Log::levelName(Level level) {
    switch (level) {
        case Level::Info: return "info";
        case Level::Warning: return "warning";
        case Level::Error: return "error";
    }
    return "error";
}

void Log::openFile(const std::filesystem::path& dir) {
    if (file_.is_open()) file_.close();
    filePath_.clear();
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    const std::filesystem::path path = dir / "longhaul.log";
    file_.clear();
    file_.open(path, std::ios::out | std::ios::app);
    if (!file_.is_open()) {
        file_.clear();
        const bool echo = echo_;
        echo_ = true;  // nowhere else would this reach anyone
        error("log: cannot open " + path.string() + (ec ? " (" + ec.message() + ")" : std::string()) +
              "; logging to stderr only");
        echo_ = echo;
        return;
    }
    filePath_ = path;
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
        file_ << line << '\n';
        file_.flush();
    }
    lines_.push_back(std::move(line));
}

int Log::countContaining(std::string_view text) const {
    return static_cast<int>(std::count_if(lines_.begin(), lines_.end(),
                                          [text](const std::string& l) { return l.find(text) != std::string::npos; }));
}

}  // namespace lh
