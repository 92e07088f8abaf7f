// SPDX-License-Identifier: MIT
// Opening store links: which addresses are opened, how query values are encoded, that the opener
// gets the address as one argument with no shell in between, and what a failing opener leaves.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "engine/core/Log.h"
#include "engine/desktop/DesktopPlatform.h"
#include "engine/services/OpenUrl.h"
#include "engine/services/UrlEncoding.h"
#include "engine/ui/Toast.h"
#include "tests/StubPlatform.h"
#include "tests/TempDir.h"
#include "tests/TestEngine.h"

namespace {

int linesWith(const lh::Log& log, const std::string& text) {
    int n = 0;
    for (auto& l : log.lines())
        if (l.find(text) != std::string::npos) ++n;
    return n;
}

TEST(OpenUrl, OnlyHttpAndHttpsAddressesWithAHostAreOpened) {
    struct Row {
        const char* url;
        bool ok;
    };
    const Row rows[] = {
        {"https://play.google.com/store/apps/details?id=com.longhaul.cargotruck", true},
        {"http://example.com", true},
        {"HTTPS://Example.com/x", true},
        {"https://example.com/a?q=$(reboot);x=`id`", true},  // odd but harmless: no shell ever reads it
        {"ftp://example.com/file", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"-https://example.com", false},
        {"https://", false},
        {"https:///path", false},
        {"https://example.com/a b", false},
        {"https://example.com/\nrm", false},
        {"", false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.url);
        std::string why;
        EXPECT_EQ(lh::OpenUrl::acceptable(r.url, why), r.ok) << why;
    }
}

TEST(OpenUrl, QueryValuesAreFormEncoded) {
    struct Row {
        const char* value;
        const char* encoded;
    };
    const Row rows[] = {
        {"Longhaul Games", "Longhaul+Games"},
        {"com.longhaul.cargotruck", "com.longhaul.cargotruck"},
        {"a&b=c?d#e", "a%26b%3Dc%3Fd%23e"},
        {"50% off+", "50%25+off%2B"},
        {"Caf\xc3\xa9", "Caf%C3%A9"},
        {"-._*~", "-._*%7E"},
        {"", ""},
    };
    for (const Row& r : rows) EXPECT_EQ(lh::formEncode(r.value), r.encoded) << r.value;
    EXPECT_EQ(lh::withQuery("https://s.example/store/apps/developer", {{"id", "Longhaul Games"}}),
              "https://s.example/store/apps/developer?id=Longhaul+Games");
    EXPECT_EQ(lh::withQuery("https://s.example/p?x=1", {{"id", "a b"}, {"hl", "en"}}),
              "https://s.example/p?x=1&id=a+b&hl=en");
}

class OpenUrlLaunch : public ::testing::Test {
protected:
    void SetUp() override {
        dir = lhtest::makeTempDir("longhaul-openurl-");
        log.setEcho(false);
    }
    void TearDown() override {
        unsetenv("LONGHAUL_OPENER_OUT");
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    // A stand-in opener that writes the number of its arguments and each argument to a file.
    std::string recordingOpener() {
        auto script = dir / "opener";
        std::ofstream(script) << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > \"$LONGHAUL_OPENER_OUT\"\n";
        std::filesystem::permissions(script, std::filesystem::perms::owner_all);
        setenv("LONGHAUL_OPENER_OUT", (dir / "out").c_str(), 1);
        return script.string();
    }
    // Reaps finished openers until `done` holds, for at most five seconds.
    template <class F> bool waitFor(lh::OpenUrl& o, F done) {
        for (int i = 0; i < 500; ++i) {
            o.beginFrame();
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }

    std::filesystem::path dir;
    lh::Log log;
    lh::DesktopPlatform desktop;
};

TEST_F(OpenUrlLaunch, TheAddressReachesTheOpenerAsOneArgumentUntouched) {
    lh::OpenUrl o(log, lh::OpenUrl::Mode::Launch, desktop);
    desktop.urlOpener().program = recordingOpener();
    const std::string url = "https://example.com/a?q=$(touch${IFS}" + (dir / "pwned").string() + ");x=`id`&y=1|2";
    ASSERT_TRUE(o.open(url));
    std::string out;
    ASSERT_TRUE(waitFor(o, [&] {
        std::ifstream in(dir / "out");
        std::stringstream ss;
        ss << in.rdbuf();
        out = ss.str();
        return out.size() > url.size();
    }));
    EXPECT_EQ(out, "1\n" + url + "\n");
    EXPECT_FALSE(std::filesystem::exists(dir / "pwned"));
    EXPECT_EQ(o.opened(), std::vector<std::string>{url});
    EXPECT_EQ(linesWith(log, "info: open URL " + url), 1);
}

TEST_F(OpenUrlLaunch, FailuresAreLoggedAndNothingElseHappens) {
    lh::OpenUrl o(log, lh::OpenUrl::Mode::Launch, desktop);
    desktop.urlOpener().program = (dir / "no-such-opener").string();
    EXPECT_FALSE(o.open("https://example.com/"));
    EXPECT_EQ(linesWith(log, "error: open URL: cannot start"), 1);
    EXPECT_TRUE(o.opened().empty());

    desktop.urlOpener().program = "false";  // starts, then fails as xdg-open does without a browser
    EXPECT_TRUE(o.open("https://example.com/"));
    EXPECT_TRUE(
        waitFor(o, [&] { return linesWith(log, "warning: false could not open the address (exit status 1)") == 1; }));

    EXPECT_FALSE(o.open("file:///etc/passwd"));
    EXPECT_EQ(linesWith(log, "error: open URL refused: only http and https addresses are opened"), 1);
}

TEST_F(OpenUrlLaunch, ADryRunStartsNothingAndRecordsTheAddress) {
    lh::OpenUrl o(log, lh::OpenUrl::Mode::DryRun, desktop);
    desktop.urlOpener().program = recordingOpener();
    EXPECT_TRUE(o.open("https://example.com/x"));
    EXPECT_FALSE(o.open("mailto:someone@example.com"));
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_FALSE(std::filesystem::exists(dir / "out"));
    EXPECT_EQ(o.opened(), std::vector<std::string>{"https://example.com/x"});
    EXPECT_EQ(linesWith(log, "info: open URL https://example.com/x"), 1);
}

// A link the platform cannot hand over is one error line, and the player is told on screen: the
// runtime turns the failure into a note.
TEST(OpenUrlEngine, ALinkThatCannotBeOpenedSaysSoOnScreen) {
    lh::Log log;
    lhtest::StubPlatform platform;
    platform.refusal = "no browser";
    lh::OpenUrl o(log, lh::OpenUrl::Mode::Launch, platform);
    std::string heard;
    o.failed = [&](const std::string& why) { heard = why; };
    EXPECT_FALSE(o.open("https://example.com/"));
    EXPECT_EQ(heard, "no browser");
    EXPECT_TRUE(o.opened().empty());
    EXPECT_EQ(linesWith(log, "error: open URL: no browser"), 1);

    lhtest::TestEngine te;
    auto* links = te->subsystem<lh::OpenUrl>();
    ASSERT_TRUE(links && links->failed);
    links->failed("no browser");
    EXPECT_EQ(te->subsystem<lh::Toast>()->text(), "The link could not be opened: no web browser answered");
}

// SDL's opener hands the address to xdg-open without waiting to hear how it went: a desktop
// without xdg-open is refused before, so the failure can still be told.
TEST(OpenUrlEngine, TheDesktopWithoutAnOpenerRefusesTheLink) {
    lhtest::TempDir empty;
    const std::string saved = std::getenv("PATH") ? std::getenv("PATH") : "";
    setenv("PATH", empty.path.c_str(), 1);
    lh::DesktopPlatform desktop;
    std::string error;
    const bool opened = desktop.openUrl("https://example.com/", error);
    setenv("PATH", saved.c_str(), 1);
    EXPECT_FALSE(opened);
    EXPECT_NE(error.find("xdg-open"), std::string::npos) << error;
}

TEST(OpenUrlEngine, HeadlessEnginesOpenNothing) {
    lhtest::TestEngine te;
    auto* o = te->subsystem<lh::OpenUrl>();
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->mode(), lh::OpenUrl::Mode::DryRun);
}

// A long session's links do not pile up: the opener remembers the latest few, in order.
TEST(OpenUrlEngine, OnlyTheLatestAddressesAreRemembered) {
    lh::Log log;
    log.setEcho(false);
    log.setKeepLines(false);
    lh::DesktopPlatform desktop;
    lh::OpenUrl o(log, lh::OpenUrl::Mode::DryRun, desktop);
    for (int i = 0; i < 1000; ++i) ASSERT_TRUE(o.open("https://example.com/" + std::to_string(i)));
    ASSERT_EQ(o.opened().size(), lh::OpenUrl::kRemembered);
    EXPECT_EQ(o.opened().front(), "https://example.com/" + std::to_string(1000 - lh::OpenUrl::kRemembered));
    EXPECT_EQ(o.opened().back(), "https://example.com/999");
}

}  // namespace
