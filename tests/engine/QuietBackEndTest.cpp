// SPDX-License-Identifier: MIT
// The sound back-end's lines to standard error go nowhere while the device is looked for, unless
// LONGHAUL_AUDIO_DEBUG asks for them; what is written after comes through as before.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/audio/QuietBackEnd.h"
#include "tests/TempDir.h"

namespace {

// Standard error into a file while `f` runs; returns what reached it.
template <class F> std::string stderrOf(F f) {
    lhtest::TempDir dir;
    const std::string file = (dir.path / "stderr").string();
    std::fflush(stderr);
    const int saved = dup(STDERR_FILENO);
    const int out = open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    dup2(out, STDERR_FILENO);
    close(out);
    f();
    std::fflush(stderr);
    dup2(saved, STDERR_FILENO);
    close(saved);
    std::stringstream ss;
    ss << std::ifstream(file).rdbuf();
    return ss.str();
}

TEST(QuietBackEnd, TheBackEndsLinesStayOutOfTheTerminalUnlessAsked) {
    struct Row {
        const char* debug;  // LONGHAUL_AUDIO_DEBUG, or null for unset
        const char* expected;
    };
    const Row rows[] = {{nullptr, "after\n"}, {"0", "after\n"}, {"1", "ALSA lib: no card\nafter\n"}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.debug ? r.debug : "unset");
        if (r.debug) setenv("LONGHAUL_AUDIO_DEBUG", r.debug, 1);
        else unsetenv("LONGHAUL_AUDIO_DEBUG");
        const std::string got = stderrOf([] {
            {
                lh::QuietBackEnd quiet;
                // Written straight to the descriptor, as a C library does.
                const char noise[] = "ALSA lib: no card\n";
                EXPECT_EQ(write(STDERR_FILENO, noise, sizeof noise - 1), static_cast<ssize_t>(sizeof noise - 1));
            }
            std::fputs("after\n", stderr);
        });
        EXPECT_EQ(got, r.expected);
    }
    unsetenv("LONGHAUL_AUDIO_DEBUG");
}

}  // namespace
