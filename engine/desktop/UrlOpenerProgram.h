// SPDX-License-Identifier: MIT
// A URL opener program of one's choosing (the desktop otherwise opens links through SDL): started
// directly with an argument vector, the address its one argument — never through a shell — and collected without
// blocking the game, a failing one logged.
#pragma once

#include <sys/types.h>  // pid_t of the openers still running

#include <string>
#include <vector>

namespace lh {

class Log;

class UrlOpenerProgram {
public:
    UrlOpenerProgram() = default;
    ~UrlOpenerProgram();
    UrlOpenerProgram(const UrlOpenerProgram&) = delete;
    UrlOpenerProgram& operator=(const UrlOpenerProgram&) = delete;

    // The program started with the address as its one argument, looked up in PATH; empty: none,
    // and the desktop uses SDL's opener.
    std::string program;

    // Starts the program for `url`; false with `error` when it cannot be started.
    bool open(const std::string& url, std::string& error);
    // Collects openers that have finished and logs a failing one.
    void reap(Log& log);

private:
    std::vector<pid_t> running_;
};

}  // namespace lh
