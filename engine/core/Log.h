// SPDX-License-Identifier: MIT
// The game's log: one line per event, "level: text", written to stderr and to longhaul.log in the
// data folder. It also keeps the lines of this run in memory so scenarios and tests can count them.
#pragma once

#include <cstdint>     // uintmax_t file sizes
#include <filesystem>  // log file path
#include <fstream>     // the log file
#include <string>
#include <string_view>
#include <vector>

namespace lh {

// Used from the main thread only (engine callbacks, ad events and loaders all run there).
class Log {
public:
    enum class Level { Info, Warning, Error };

    Log() = default;
    // Starts appending to DIR/longhaul.log (creating DIR); a file opened earlier is closed. Failure
    // to open is reported on stderr (and kept in memory) and the log goes on without a file. A new
    // folder is made 0700 and a new file 0600. A file past maxFileBytes() becomes longhaul.log.1
    // (replacing the older one) and a fresh file starts, at opening as well as during the run.
    void openFile(const std::filesystem::path& dir);
    // A line written at the top of the file each time it is opened (or started afresh), to tell
    // runs apart: the game puts its version, the time and the platform there. File only.
    void setRunHeader(std::string header) { runHeader_ = std::move(header); }
    // Starts each line in the file with its UTC time ("2026-01-31T12:00:00.250Z "). The lines in
    // memory and on stderr stay "level: text".
    void setFileTimeStamps(bool on) { stamps_ = on; }
    // About how large the file grows before it is started afresh.
    static constexpr std::uintmax_t maxFileBytes() { return std::uintmax_t{1024} * 1024; }
    const std::filesystem::path& filePath() const { return filePath_; }  // empty when no file is open
    void setEcho(bool toStderr) { echo_ = toStderr; }                    // stderr copy, on by default

    void info(std::string_view text) { write(Level::Info, text); }
    void warning(std::string_view text) { write(Level::Warning, text); }
    void error(std::string_view text) { write(Level::Error, text); }
    // Writes "level: text" as one line; line breaks inside text become spaces so that one event is
    // always one line. The file is flushed after every line, so a crash keeps what came before it.
    void write(Level level, std::string_view text);

    // Lines written so far in this run ("info: Activate"), oldest first.
    const std::vector<std::string>& lines() const { return lines_; }
    // Number of lines so far that contain the text anywhere.
    int countContaining(std::string_view text) const;
    void clearMemory() { lines_.clear(); }

    static const char* levelName(Level level);  // "info", "warning", "error"

private:
    bool startFile(bool rotate);  // (re)opens filePath_, moving a full file aside first when rotate
    void writeFileLine(const std::string& line);

    std::ofstream file_;
    std::uintmax_t fileBytes_ = 0;
    std::string runHeader_;
    bool stamps_ = false;
    std::filesystem::path filePath_;
    bool echo_ = true;
    std::vector<std::string> lines_;
};

}  // namespace lh
