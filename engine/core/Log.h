// The game's log: one line per event, "level: text", written to stderr and to longhaul.log in the
// data folder. It also keeps the lines of this run in memory so scenarios and tests can count them.
#pragma once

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
    // to open is reported on stderr (and kept in memory) and the log goes on without a file.
    void openFile(const std::filesystem::path& dir);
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
    std::ofstream file_;
    std::filesystem::path filePath_;
    bool echo_ = true;
    std::vector<std::string> lines_;
};

}  // namespace lh
