// SPDX-License-Identifier: MIT
// Checking an address and handing it to the platform.
#include "engine/services/OpenUrl.h"

#include <cctype>

#include "engine/core/Log.h"
#include "engine/core/Platform.h"

namespace lh {

// An address is checked first, then either only recorded (dry run) or given to the platform, and
// it enters the history only if that handover succeeds. What became of openers is collected at the
// start of a frame and once more on destruction, so the log and the platform must outlive this
// object.
OpenUrl::OpenUrl(Log& log, Mode mode, Platform& platform) : log_(log), mode_(mode), platform_(platform) {}

OpenUrl::~OpenUrl() { platform_.collectOpeners(log_); }

void OpenUrl::beginFrame() { platform_.collectOpeners(log_); }

bool OpenUrl::acceptable(std::string_view url, std::string& why) {
    auto startsWith = [&](std::string_view prefix) {
        if (url.size() < prefix.size()) return false;
        // Only the address is lowered, so prefixes must be given in lower case; the cast keeps
        // negative char values away from tolower.
        for (size_t i = 0; i < prefix.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(url[i])) != prefix[i]) return false;
        return true;
    };
    size_t rest = startsWith("https://") ? 8 : startsWith("http://") ? 7 : 0;
    if (rest == 0) {
        why = "only http and https addresses are opened";
        return false;
    }
    if (url.size() == rest || url[rest] == '/' || url[rest] == '?' || url[rest] == '#') {
        why = "the address has no host";
        return false;
    }
    for (char ch : url) {
        auto c = static_cast<unsigned char>(ch);
        // Being unsigned, bytes from 0x80 up pass, so UTF-8 text is not refused.
        if (c <= 0x20 || c == 0x7f) {
            why = "the address holds a space or a control character";
            return false;
        }
    }
    return true;
}

bool OpenUrl::open(const std::string& url) {
    std::string why;
    if (!acceptable(url, why)) {
        log_.error("open URL refused: " + why);
        return false;
    }
    if (mode_ == Mode::DryRun) {
        log_.info("open URL " + url + " (headless: not opened)");
        remember(url);
        return true;
    }
    log_.info("open URL " + url);
    std::string error;
    if (!platform_.openUrl(url, error)) {
        log_.error("open URL: " + error);
        // Calling an empty std::function would throw; a refused address never gets here.
        if (failed) failed(error);
        return false;
    }
    remember(url);
    return true;
}

void OpenUrl::remember(const std::string& url) {
    // The latest few are what anyone asks about; a long session must not grow with its links.
    if (opened_.size() >= kRemembered) opened_.erase(opened_.begin());
    opened_.push_back(url);
}

}  // namespace lh
