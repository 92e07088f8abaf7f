// SPDX-License-Identifier: MIT
// Starting the URL opener with posix_spawnp and collecting it without blocking the game.
#include "engine/services/OpenUrl.h"

#include <spawn.h>
#include <sys/wait.h>
#include <cctype>
#include <cstring>

#include "engine/core/Log.h"

extern char** environ;

namespace lh {

OpenUrl::OpenUrl(Log& log, Mode mode) : log_(log), mode_(mode) {}

OpenUrl::~OpenUrl() { reap(); }

bool OpenUrl::acceptable(std::string_view url, std::string& why) {
    auto startsWith = [&](std::string_view prefix) {
        if (url.size() < prefix.size()) return false;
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
        opened_.push_back(url);
        return true;
    }
    log_.info("open URL " + url);
    std::vector<char> program(opener.begin(), opener.end()), address(url.begin(), url.end());
    program.push_back(0);
    address.push_back(0);
    char* argv[] = {program.data(), address.data(), nullptr};
    pid_t pid = 0;
    int err = posix_spawnp(&pid, program.data(), nullptr, nullptr, argv, environ);
    if (err != 0) {
        log_.error("open URL: cannot start " + opener + ": " + std::strerror(err));
        return false;
    }
    running_.push_back(pid);
    opened_.push_back(url);
    return true;
}

void OpenUrl::reap() {
    for (auto it = running_.begin(); it != running_.end();) {
        int status = 0;
        pid_t r = waitpid(*it, &status, WNOHANG);
        if (r == 0) {
            ++it;
            continue;
        }
        if (r == *it) {
            if (WIFEXITED(status) && WEXITSTATUS(status) != 0)
                log_.warning(opener + " could not open the address (exit status " +
                             std::to_string(WEXITSTATUS(status)) + ")");
            else if (WIFSIGNALED(status)) log_.warning(opener + " ended by signal " + std::to_string(WTERMSIG(status)));
        }
        it = running_.erase(it);
    }
}

}  // namespace lh
