// SPDX-License-Identifier: MIT
// Opens web pages (the store links of the menu) with the desktop's URL opener, xdg-open, started
// directly with an argument vector — never through a shell — and only for http and https
// addresses. A failure is logged and nothing else happens. In headless runs (tests, scenarios)
// nothing is started: the address is only logged and recorded.
#pragma once

#include <sys/types.h>  // pid_t of the openers still running
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Subsystem.h"

namespace lh {

class Log;

class OpenUrl : public Subsystem {
public:
    enum class Mode { Launch, DryRun };

    OpenUrl(Log& log, Mode mode);
    ~OpenUrl() override;
    OpenUrl(const OpenUrl&) = delete;
    OpenUrl& operator=(const OpenUrl&) = delete;

    // Hands `url` to the opener; logs "open URL <url>". False, with an error line, when the address
    // is refused or the opener cannot be started.
    bool open(const std::string& url);
    // Every address accepted so far in this run, in order (both modes).
    const std::vector<std::string>& opened() const { return opened_; }
    Mode mode() const { return mode_; }

    // The program started with the address as its one argument, looked up in PATH.
    std::string opener = "xdg-open";

    // Whether `url` may be opened: http:// or https:// (any case) with a host, and no spaces or
    // control characters. `why` says what is wrong.
    static bool acceptable(std::string_view url, std::string& why);

    void beginFrame() override { reap(); }

private:
    void reap();  // collects openers that have finished and logs a failing one

    Log& log_;
    Mode mode_;
    std::vector<std::string> opened_;
    std::vector<pid_t> running_;
};

}  // namespace lh
