// SPDX-License-Identifier: MIT
// Opens web pages (the store links of the menu) through the platform (Platform::openUrl: the
// desktop starts its URL opener, xdg-open), and only http and https addresses. A failure is logged
// and nothing else happens. In headless runs (tests, scenarios) nothing is handed over: the
// address is only logged and recorded.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Subsystem.h"

namespace lh {

class Log;
class Platform;

class OpenUrl : public Subsystem {
public:
    enum class Mode { Launch, DryRun };

    OpenUrl(Log& log, Mode mode, Platform& platform);
    ~OpenUrl() override;
    OpenUrl(const OpenUrl&) = delete;
    OpenUrl& operator=(const OpenUrl&) = delete;

    // Hands `url` to the platform; logs "open URL <url>". False, with an error line, when the
    // address is refused or the platform could not take it.
    bool open(const std::string& url);
    // The addresses accepted last in this run (kRemembered at most), oldest first (both modes).
    const std::vector<std::string>& opened() const { return opened_; }
    static constexpr std::size_t kRemembered = 32;
    Mode mode() const { return mode_; }

    // Whether `url` may be opened: http:// or https:// (any case) with a host, and no spaces or
    // control characters. `why` says what is wrong.
    static bool acceptable(std::string_view url, std::string& why);

    // The platform says what became of the addresses it was given (an opener that failed).
    void beginFrame() override;

    // Called when an address could not be handed over, with the reason (the runtime shows the
    // player a note; the log has the line either way).
    std::function<void(const std::string& error)> failed;

private:
    void remember(const std::string& url);

    Log& log_;
    Mode mode_;
    Platform& platform_;
    std::vector<std::string> opened_;
};

}  // namespace lh
