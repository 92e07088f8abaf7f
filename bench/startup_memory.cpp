// SPDX-License-Identifier: MIT
// Start-up and memory of the windowed game beside a bare SDL2 + OpenGL window (bare/bare_window,
// built with the benchmarks): the time from starting the program to its first presented frame,
// and the peak resident memory of a level played for a few seconds at 1280x720 and 1920x1080,
// each with its ratio to the bare window. Needs a display (xvfb-run -s "-screen 0 1920x1080x24");
// without one it says so and exits 0.
//
//   startup_memory [runs]
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

struct Run {
    bool ok = false;
    double firstFrameMs = 0;  // start to the marker line on stderr
    double peakMiB = 0;       // the child's peak resident set
};

// Starts `args`, times the first stderr line containing `marker`, reads stderr to the end and
// collects the child's peak memory.
Run runChild(const std::vector<std::string>& args, const std::string& marker) {
    Run run;
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return run;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDERR_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    const auto start = Clock::now();
    pid_t pid = -1;
    const int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipeFds[1]);
    if (rc != 0) {
        close(pipeFds[0]);
        return run;
    }
    std::string text;
    bool seen = false;
    char buf[4096];
    for (ssize_t n; (n = read(pipeFds[0], buf, sizeof buf)) > 0;) {
        text.append(buf, static_cast<std::size_t>(n));
        if (!seen && text.find(marker) != std::string::npos) {
            seen = true;
            run.firstFrameMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        }
    }
    close(pipeFds[0]);
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid) return run;
    run.peakMiB = static_cast<double>(usage.ru_maxrss) / 1024.0;  // KiB on Linux
    run.ok = seen && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    if (!run.ok) std::fprintf(stderr, "startup_memory: %s failed:\n%s\n", args[0].c_str(), text.c_str());
    return run;
}

double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if ((!display || !*display) && (!wayland || !*wayland)) {
        std::printf("startup_memory: no display (run it under xvfb-run); nothing measured\n");
        return 0;
    }
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    const std::filesystem::path data = std::filesystem::temp_directory_path() / "longhaul-bench-startup";
    auto game = [&](const std::string& size, int frames, bool level) {
        std::filesystem::remove_all(data);
        std::vector<std::string> args = {LONGHAUL_EXE, "--data-dir", data.string(),         "--size",
                                         size,         "--frames",   std::to_string(frames)};
        if (level) args.insert(args.end(), {"--level", "1"});
        return runChild(args, "window: first frame presented");
    };
    auto bare = [&](const std::string& size, int frames) {
        return runChild({BARE_WINDOW_EXE, size, std::to_string(frames)}, "presented");
    };

    int failures = 0;
    // Start-up: alternate the two programs so a busy machine slows both alike.
    std::vector<double> gameMs, bareMs;
    for (int i = 0; i < runs; ++i) {
        const Run g = game("1280x720", 1, false), b = bare("1280x720", 1);
        if (!g.ok || !b.ok) {
            ++failures;
            continue;
        }
        gameMs.push_back(g.firstFrameMs);
        bareMs.push_back(b.firstFrameMs);
    }
    std::printf("%-44s %10s %10s %7s\n", "what (median of runs)", "game", "bare", "ratio");
    const double gm = median(gameMs), bm = median(bareMs);
    std::printf("%-44s %7.0f ms %7.0f ms %6.2fx\n", "start to first presented frame, 1280x720", gm, bm,
                bm > 0 ? gm / bm : 0);

    // Peak memory: level 1 for 180 frames (its textures, meshes and shadow map all made).
    for (const char* size : {"1280x720", "1920x1080"}) {
        std::vector<double> gameMiB, bareMiB;
        for (int i = 0; i < std::min(runs, 3); ++i) {
            const Run g = game(size, 180, true), b = bare(size, 180);
            if (!g.ok || !b.ok) {
                ++failures;
                continue;
            }
            gameMiB.push_back(g.peakMiB);
            bareMiB.push_back(b.peakMiB);
        }
        const double gp = median(gameMiB), bp = median(bareMiB);
        std::printf("%-44s %6.0f MiB %6.0f MiB %6.2fx\n", (std::string("peak memory, level 1 at ") + size).c_str(), gp,
                    bp, bp > 0 ? gp / bp : 0);
    }
    std::filesystem::remove_all(data);
    return failures == 0 ? 0 : 1;
}
