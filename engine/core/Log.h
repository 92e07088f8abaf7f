// The game's log: one line per event, "level: text", written to stderr and to longhaul.log in the
// data folder. It also keeps the lines of this run in memory so scenarios can count them.
#pragma once

#include <filesystem>  // log file path
#include <fstream>     // the log file
#include <string>
#include <string_view>
#include <vector>

namespace lh {

class Log {
public:
    enum class Level { Info, Warning, Error };

    Log() = default;
    // Starts appending to DIR/longhaul.log (creating DIR); failure to open is reported on stderr
    // and the log goes on without a file.
    void openFile(const std::filesystem::path& dir);
    void setEcho(bool toStderr) { echo_ = toStderr; }

    void info(std::string_view text) { write(Level::Info, text); }
    void warning(std::string_view text) { write(Level::Warning, text); }
    void error(std::string_view text) { write(Level::Error, text); }
    void write(Level level, std::string_view text);

    // Lines written so far in this run ("info: Activate"), oldest first.
    const std::vector<std::string>& lines() const { return lines_; }
    // Number of lines so far that contain the text anywhere.
    int countContaining(std::string_view text) const;
    void clearMemory() { lines_.clear(); }

private:
    std::ofstream file_;
    bool echo_ = true;
    std::vector<std::string> lines_;
};

}  // namespace lh
