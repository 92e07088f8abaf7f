// SPDX-License-Identifier: MIT
// The game's log: one line per event, "level: text", written to stderr and to longhaul.log in the
// state folder. Tests and scenarios also have it keep the lines of the run in memory, to count
// them; the game itself does not, so a long session costs no memory for its log.
#pragma once

#include <cstddef>     // size_t line lengths
#include <cstdint>     // uintmax_t file sizes
#include <filesystem>  // log file path
#include <string>
#include <string_view>
#include <vector>

namespace lh {

// Used from the main thread only (engine callbacks, ad events and loaders all run there).
class Log {
public:
    enum class Level { Info, Warning, Error };

    Log() = default;
    ~Log();
    Log(Log&& other) noexcept;
    Log& operator=(Log&& other) noexcept;
    Log(const Log&) = delete;
    Log& operator=(const Log&) = delete;

    // Starts appending to DIR/longhaul.log (creating DIR); a file opened earlier is closed. Failure
    // to open is reported on stderr (and kept in memory) and the log goes on without a file. A new
    // folder is made 0700 and a new file 0600; a symbolic link, a pipe or anything else that is not
    // a regular file in the log's place is not written to. A file past maxFileBytes() becomes
    // longhaul.log.1 (replacing the older one) and a fresh file starts, at opening as well as during
    // the run. A line that cannot be written (a full disk) is said once on stderr; once writing works
    // again the file gets a line counting what was lost.
    void openFile(const std::filesystem::path& dir);
    // A line written at the top of the file each time it is opened (or started afresh), to tell
    // runs apart: the game puts its version, the time and the platform there. File only.
    void setRunHeader(std::string header) { runHeader_ = std::move(header); }
    // Starts each line in the file with its UTC time ("2026-01-31T12:00:00.250Z "). The lines in
    // memory and on stderr stay "level: text".
    void setFileTimeStamps(bool on) { stamps_ = on; }
    // About how large the file grows before it is started afresh.
    static constexpr std::uintmax_t maxFileBytes() { return std::uintmax_t{1024} * 1024; }
    // The longest line; the rest of a longer one is cut, its length said.
    static constexpr std::size_t maxLineBytes() { return 4096; }
    const std::filesystem::path& filePath() const { return filePath_; }  // empty when no file is open
    void setEcho(bool toStderr) { echo_ = toStderr; }                    // stderr copy, on by default
    // Whether lines() and countContaining() see the lines written from now on (on by default).
    void setKeepLines(bool keep) { keep_ = keep; }

    void info(std::string_view text) { write(Level::Info, text); }
    void warning(std::string_view text) { write(Level::Warning, text); }
    void error(std::string_view text) { write(Level::Error, text); }
    // Writes "level: text" as one line; line breaks inside text become spaces so that one event is
    // always one line. The file is written at once, so a crash keeps what came before it.
    void write(Level level, std::string_view text);

    // Lines kept so far in this run ("info: Activate"), oldest first.
    const std::vector<std::string>& lines() const { return lines_; }
    // Number of kept lines that contain the text anywhere.
    int countContaining(std::string_view text) const;
    void clearMemory() { lines_.clear(); }

    static const char* levelName(Level level);  // "info", "warning", "error"
    // `text` as a message quotes it: whole when short, else its first `max` bytes and "…".
    static std::string excerpt(std::string_view text, std::size_t max = 60);

private:
    bool startFile(bool rotate);  // (re)opens filePath_, moving a full file aside first when rotate
    void writeFileLine(const std::string& line);
    bool writeToFile(const std::string& bytes);
    void closeFile();
    void keep(std::string line);

    int fd_ = -1;
    std::uintmax_t fileBytes_ = 0;
    std::string runHeader_;
    bool stamps_ = false;
    std::filesystem::path filePath_;
    bool echo_ = true;
    bool keep_ = true;
    bool failing_ = false;  // the last line could not be written to the file
    std::uintmax_t lost_ = 0;
    std::string failure_;  // why
    std::vector<std::string> lines_;
};

}  // namespace lh
