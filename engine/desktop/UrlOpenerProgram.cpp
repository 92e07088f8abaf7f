// SPDX-License-Identifier: MIT
// Starting the URL opener with posix_spawnp and collecting it with waitpid(WNOHANG).
#include "engine/desktop/UrlOpenerProgram.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cstring>

#include "engine/core/Log.h"

extern char** environ;

namespace lh {

UrlOpenerProgram::~UrlOpenerProgram() {
    // Nobody is left to hear how they ended: let go of the ones that have, without waiting.
    for (pid_t pid : running_) {
        int status = 0;
        waitpid(pid, &status, WNOHANG);
    }
}

bool UrlOpenerProgram::open(const std::string& url, std::string& error) {
    std::vector<char> name(program.begin(), program.end()), address(url.begin(), url.end());
    name.push_back(0);
    address.push_back(0);
    char* argv[] = {name.data(), address.data(), nullptr};
    pid_t pid = 0;
    int err = posix_spawnp(&pid, name.data(), nullptr, nullptr, argv, environ);
    if (err != 0) {
        error = "cannot start " + program + ": " + std::strerror(err);
        return false;
    }
    running_.push_back(pid);
    return true;
}

void UrlOpenerProgram::reap(Log& log) {
    for (auto it = running_.begin(); it != running_.end();) {
        int status = 0;
        pid_t r = waitpid(*it, &status, WNOHANG);
        if (r == 0) {
            ++it;
            continue;
        }
        if (r == *it) {
            if (WIFEXITED(status) && WEXITSTATUS(status) != 0)
                log.warning(program + " could not open the address (exit status " +
                            std::to_string(WEXITSTATUS(status)) + ")");
            else if (WIFSIGNALED(status)) log.warning(program + " ended by signal " + std::to_string(WTERMSIG(status)));
        }
        it = running_.erase(it);
    }
}

}  // namespace lh
