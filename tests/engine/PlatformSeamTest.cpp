// SPDX-License-Identifier: MIT
// What the engine asks of the platform it runs on: the clipboard and links go through it only as
// far as their modes allow, a platform runs the frame loop until it is over, and an installed game
// finds its assets from the program's folder the platform names.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/FrameLoop.h"
#include "engine/core/HeadlessPlatform.h"
#include "engine/core/Log.h"
#include "engine/desktop/DesktopPlatform.h"
#include "engine/runtime/EngineAssembly.h"
#include "engine/services/Clipboard.h"
#include "engine/services/OpenUrl.h"
#include "tests/StubPlatform.h"
#include "tests/TempDir.h"

namespace {

lh::Log quietLog() {
    lh::Log log;
    log.setEcho(false);
    return log;
}

TEST(PlatformSeam, TheSystemClipboardIsThePlatformsWhileItHasOne) {
    lh::Log log = quietLog();
    lhtest::StubPlatform platform;
    lh::Clipboard system(log, lh::Clipboard::Mode::System, platform);
    EXPECT_TRUE(system.usesSystem());
    EXPECT_TRUE(system.setText("first"));
    EXPECT_EQ(platform.clipboardHeld, "first");
    EXPECT_EQ(system.text(), "first");

    platform.refusal = "the clipboard is busy";
    EXPECT_FALSE(system.setText("second"));
    EXPECT_EQ(log.countContaining("error: clipboard: the text could not be copied: the clipboard is busy"), 1);
    platform.refusal.clear();

    // The platform's clipboard goes (the window closed): the memory copy holds the last text that
    // got through, and new text stays in memory.
    platform.clipboard = false;
    EXPECT_FALSE(system.usesSystem());
    EXPECT_EQ(system.text(), "first");
    EXPECT_TRUE(system.setText("third"));
    EXPECT_EQ(system.text(), "third");
    EXPECT_EQ(platform.clipboardHeld, "first");

    // A headless run's clipboard never reaches the platform's, even when there is one.
    platform.clipboard = true;
    lh::Clipboard memory(log, lh::Clipboard::Mode::Memory, platform);
    EXPECT_FALSE(memory.usesSystem());
    EXPECT_TRUE(memory.setText("kept here"));
    EXPECT_EQ(memory.text(), "kept here");
    EXPECT_EQ(platform.clipboardHeld, "first");
}

TEST(PlatformSeam, OnlyAcceptedAddressesReachThePlatformAndItsRefusalIsLogged) {
    lh::Log log = quietLog();
    lhtest::StubPlatform platform;
    {
        lh::OpenUrl links(log, lh::OpenUrl::Mode::Launch, platform);
        EXPECT_TRUE(links.open("https://example.com/a"));
        EXPECT_FALSE(links.open("file:///etc/passwd"));
        EXPECT_FALSE(links.open("https://"));
        EXPECT_EQ(platform.opened, std::vector<std::string>{"https://example.com/a"});

        platform.refusal = "no browser to open it in";
        EXPECT_FALSE(links.open("https://example.com/b"));
        EXPECT_EQ(log.countContaining("error: open URL: no browser to open it in"), 1);
        EXPECT_EQ(links.opened(), std::vector<std::string>{"https://example.com/a"})
            << "a refused address is not opened";

        // Each frame the platform reports on what it was handed.
        const int before = platform.collections;
        links.beginFrame();
        links.beginFrame();
        EXPECT_EQ(platform.collections, before + 2);
    }
    platform.refusal.clear();
    platform.opened.clear();
    lh::OpenUrl dryRun(log, lh::OpenUrl::Mode::DryRun, platform);
    EXPECT_TRUE(dryRun.open("https://example.com/c"));
    EXPECT_TRUE(platform.opened.empty()) << "a headless run hands nothing over";
    EXPECT_EQ(dryRun.opened(), std::vector<std::string>{"https://example.com/c"});
}

// Plays back a list of answers, counting its steps and saying when it is let go.
class ScriptedLoop : public lh::FrameLoop {
public:
    ScriptedLoop(std::vector<Next> script, int& steps, bool& gone)
        : script_(std::move(script)), steps_(steps), gone_(gone) {}
    ~ScriptedLoop() override { gone_ = true; }
    Next step() override {
        const Next n = script_[static_cast<size_t>(steps_)];
        ++steps_;
        return n;
    }

private:
    std::vector<Next> script_;
    int& steps_;
    bool& gone_;
};

TEST(PlatformSeam, APlatformStepsTheLoopUntilItIsOverThenLetsItGo) {
    using Next = lh::FrameLoop::Next;
    lh::HeadlessPlatform headless;
    lh::DesktopPlatform desktop;  // no window open: a wait for events is a plain sleep
    for (lh::Platform* platform : std::initializer_list<lh::Platform*>{&headless, &desktop}) {
        SCOPED_TRACE(std::string(platform->name()));
        int steps = 0;
        bool gone = false;
        const std::vector<Next> script = {Next::after(0.002), Next::after(0.002, true), Next::again(), Next::end(7),
                                          Next::end(99)};
        EXPECT_EQ(platform->runFrames(std::make_unique<ScriptedLoop>(script, steps, gone)), 7);
        EXPECT_EQ(steps, 4) << "no step after the one that ended the game";
        EXPECT_TRUE(gone) << "the platform holds the loop until it is over, and no longer";
    }
}

TEST(PlatformSeam, AnInstalledGameFindsItsAssetsFromTheProgramsFolder) {
    const char* set = std::getenv("LONGHAUL_ASSETS");
    const std::optional<std::string> saved = set ? std::optional<std::string>(set) : std::nullopt;
    unsetenv("LONGHAUL_ASSETS");
    lhtest::TempDir root;
    const auto installed = root.path / "share" / "longhaul";
    std::filesystem::create_directories(installed / "scenes");
    std::filesystem::create_directories(root.path / "bin");
    std::ofstream(installed / "scenes" / "build.json") << "[]";
    const auto sources = std::filesystem::path(LONGHAUL_SOURCE_DIR) / "assets";

    EXPECT_EQ(lh::defaultAssetsDir(root.path / "bin"), installed);
    EXPECT_EQ(lh::defaultAssetsDir(root.path / "deeper" / "bin"), sources) << "no game installed beside that folder";
    EXPECT_EQ(lh::defaultAssetsDir(), sources) << "a platform without a program folder";
    setenv("LONGHAUL_ASSETS", "/somewhere/else", 1);
    EXPECT_EQ(lh::defaultAssetsDir(root.path / "bin"), "/somewhere/else");

    if (saved) setenv("LONGHAUL_ASSETS", saved->c_str(), 1);
    else unsetenv("LONGHAUL_ASSETS");
}

}  // namespace
