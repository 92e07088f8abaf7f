// SPDX-License-Identifier: MIT
// The scenario runner: its result lines, parse errors, failures that end only their own file.
#include <gtest/gtest.h>

#include <fcntl.h>     // O_WRONLY for the child's output
#include <spawn.h>     // the runner as a process of its own
#include <sys/wait.h>  // how it ended
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "engine/runtime/EngineAssembly.h"
#include "engine/scenario/ScenarioCommands.h"
#include "engine/scenario/ScenarioParser.h"
#include "engine/scenario/ScenarioRunner.h"
#include "engine/ui/ImmediateGui.h"
#include "game/Game.h"
#include "tests/TempDir.h"
#include "tests/TestEngine.h"

namespace {

// Exercises scenario runs by three routes: text run inside the test process, scenario files run
// with their report sent to a stream, and the built program started as a child and stopped by a
// signal. The in-process runs share one engine setup and take their options from one helper, so
// tests differ mainly in the scenario text and, for windowed runs, in the display factory put into
// the options. A text run hands back whether it passed, the line it stopped at and a message, and
// the tests compare these. Other tests hold the number parsers to their ranges and the README to
// the command table.
lh::ScenarioOptions options() {
    lh::ScenarioOptions o;
    o.assetsDir = lh::defaultAssetsDir();
    return o;
}

// The engine is assembled first and the game registers on it afterwards, so registration finds an
// assembled engine.
const lh::EngineSetup setup = [](lh::Engine& e) {
    lh::assembleEngine(e);
    game::registerGame(e);
};

lh::ScenarioResult run(const std::string& text) { return lh::runScenarioText(text, setup, options()); }

TEST(ScenarioRunner, FailuresNameTheLineAndBothSides) {
    struct Row {
        const char* text;
        int line;
        const char* message;
    };
    // Some rows also fix which complaint comes first. "call AdManager1.fly" has no such operation,
    // but with the argument 1e20 the message is about the argument, so arguments are checked
    // before the operation is looked up. Likewise an empty screenshot name is reported ahead of
    // the lack of a window.
    const Row rows[] = {
        {"launch\nexpect scene == 1\n", 2, "expected scene == 1, found 0 == 1"},
        {"# comment\n\nlaunch\nfly away\n", 4, "unknown command fly"},
        {"launch\nframes many\n", 2, "frames: many is not a whole number"},
        {"launch\nexpect prefs(Level2) ~ 0.5\n", 2, "expected prefs(Level2) ~ 0.5, found 0 ~ 0.5"},
        {"launch\nexpect count(Nope) == 0\n", 2, "no component class named Nope"},
        {"launch\ncall AdManager1.fly\n", 2, "call: AdManager1 has no operation fly"},
        {"launch\nexpect active(/Nowhere) == true\n", 2, "no object at /Nowhere"},
        {"expect \"a b\n", 1, "unterminated string"},
        {"frames 3\n", 1, "frames: the game has not been launched"},
        {"launch\nuntil scene == 1 within 1\n", 2, "until scene == 1 within 1 s: still 0"},
        // Numbers that would not fit the int or the frame count they become.
        {"launch\nframes 1e12\n", 2, "frames: 1e12 is not a whole number from 0 to 5184000"},
        {"launch\nrun 1e300\n", 2, "run: 1e300 is not a number of seconds from 0 to 86400"},
        {"launch\nrun nan\n", 2, "run: nan is not a number of seconds from 0 to 86400"},
        {"launch\nuntil scene == 1 within 1e300\n", 2, "until: 1e300 is not a number of seconds from 0 to 86400"},
        {"prefs Level2 1e20\n", 1, "prefs: 1e20 is not an integer from -2147483648 to 2147483647"},
        {"launch\ncall AdManager1.fly 1e20\n", 2,
         "call: argument 1e20 is not an integer from -2147483648 to 2147483647"},
        {"launch\ncall AdManager1.fly -inf\n", 2,
         "call: argument -inf is not an integer from -2147483648 to 2147483647"},
        {"launch\ntouch began 1e300 5\n", 2, "touch: expected pixel coordinates, found 1e300 5"},
        {"screenshot shot.png\n", 1, "screenshot: the game has not been launched"},
        {"launch\nscreenshot shot.png\n", 2,
         "screenshot: no window to take a picture of (run the scenario without --headless)"},
        {"launch\nscreenshot \"\"\n", 2, "screenshot: the file name is empty"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.text);
        auto res = run(r.text);
        EXPECT_FALSE(res.passed);
        EXPECT_EQ(res.line, r.line);
        // Only the first line of the message is compared, so a message may carry more lines below
        // it. Without a newline, find gives npos and substr keeps the whole text.
        EXPECT_EQ(res.message.substr(0, res.message.find('\n')), r.message);
    }
}

// The order of the two runs matters: the first stores 1 for Level4, and the second would read that
// 1 instead of 0 if the store outlived its scenario. The first also reads the value on both sides
// of launch, so launching must not reset it.
TEST(ScenarioRunner, PrefsBeforeLaunchReachTheGameAndEachFileHasItsOwnStore) {
    EXPECT_TRUE(run("prefs Level4 1\nexpect prefs(Level4) == 1\nlaunch\nexpect prefs(Level4) == 1\n").passed);
    EXPECT_TRUE(run("launch\nexpect prefs(Level4) == 0\n").passed);
}

TEST(ScenarioRunner, ExpressionsOverTheRunningGame) {
    auto r =
        run("launch\n"
            "frames 1\n"
            "expect timescale == 1\n"
            "expect volume == 1\n"
            "expect screen.width == 1280\n"
            "expect field(AdManager1.isDebug) == false\n"
            "expect field(AdManager1.channelName) == 0\n"
            "expect static(MainUI.adCounter) == 1\n"
            "expect name(AdManager1) == \"AdManager1\"\n"
            "expect sky == \"SkyDay\"\n"
            "until scene == 1 within 8\n"
            "frames 2\n"
            "expect log(\"OnAdLoaded event received.\") >= 1\n");
    // On failure this prints the scenario's own line and message, since the whole script is a
    // single expectation to the test framework.
    EXPECT_TRUE(r.passed) << r.line << ": " << r.message;
}

TEST(ScenarioRunner, FilesRunInOrderAndOneFailureDoesNotStopTheNext) {
    auto dir = lhtest::makeTempDir();
    // The unnamed stream is destroyed at the end of the statement, which flushes and closes the
    // file before the runner opens it.
    std::ofstream(dir / "a.scn") << "launch\nexpect scene == 2\n";
    std::ofstream(dir / "b.scn") << "launch\nexpect scene == 0\n";
    std::ostringstream out;
    int code = lh::runScenarioFiles(
        {(dir / "a.scn").string(), (dir / "b.scn").string(), (dir / "missing.scn").string()}, setup, options(), out);
    // One failing file is enough for exit code 1, even though b.scn passes.
    EXPECT_EQ(code, 1);
    std::string text = out.str();
    EXPECT_NE(text.find("FAIL " + (dir / "a.scn").string() + ":2: expected scene == 2, found 0 == 2"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("PASS " + (dir / "b.scn").string()), std::string::npos) << text;
    EXPECT_NE(text.find("FAIL " + (dir / "missing.scn").string() + ":0: cannot open the scenario file"),
              std::string::npos)
        << text;
    // The newlines on both sides make the total a line of its own, not part of a longer one.
    EXPECT_NE(text.find("\n1 passed, 2 failed\n"), std::string::npos) << text;
    std::filesystem::remove_all(dir);
}

}  // namespace

// The README's list of commands is what scenario writers read first: it must name every command
// the runner knows and no other, and the printed help must show each one's usage.
// A window that keeps a log of its frames instead of drawing them: the engine's frame runs as the
// real window's would, and a picture "fails" when its file name says so.
class FakeDisplay : public lh::ScenarioDisplay {
public:
    // A real window runs the immediate-mode pass inside its own GUI frame; this one draws nothing.
    FakeDisplay(lh::Engine& e, std::string& log) : engine_(e), log_(log) {
        if (auto* gui = e.subsystem<lh::ImmediateGui>()) gui->drivenByRenderer = true;
    }
    bool frame(float dt, bool draw, const std::filesystem::path* screenshot, std::string& error) override {
        engine_.frame(dt);
        // Each frame adds one mark, and a screenshot takes precedence over the draw flag: "[name]"
        // for a picture, "d" for a drawn frame, "." for an undrawn one. The engine has already
        // advanced by then, so a refused picture still costs a frame.
        log_ += screenshot ? "[" + screenshot->string() + "]" : draw ? "d" : ".";
        if (screenshot && screenshot->string() == "denied.png") {
            error = "denied.png: permission denied";
            return false;
        }
        return true;
    }

private:
    // Both members are references, so the engine and the log string must outlive the display. The
    // test declares its log before the options whose factory captures it.
    lh::Engine& engine_;
    std::string& log_;
};

TEST(ScenarioRunner, InAWindowOnlyScreenshotsAreDrawn) {
    std::string log;
    lh::ScenarioOptions o = options();
    o.openDisplay = [&log](lh::Engine& e, std::string&) { return std::make_unique<FakeDisplay>(e, log); };
    auto res = lh::runScenarioText("launch\nframes 5\nscreenshot a.png\nframes 2\nexpect scene == 0\n", setup, o);
    EXPECT_TRUE(res.passed) << res.message;
    // Undrawn frames go by; a picture is the fourth of four drawn frames.
    EXPECT_EQ(log, ".....ddd[a.png]..");

    log.clear();
    // The display supplies only the reason; the expected message shows the runner putting the
    // command's name in front of it.
    res = lh::runScenarioText("launch\nscreenshot denied.png\n", setup, o);
    EXPECT_FALSE(res.passed);
    EXPECT_EQ(res.line, 2);
    EXPECT_EQ(res.message.substr(0, res.message.find('\n')), "screenshot: denied.png: permission denied");

    // A factory reports failure by returning null with the reason in error. The launch command
    // then fails, so a scenario does not go on without its window.
    o.openDisplay = [](lh::Engine&, std::string& error) -> std::unique_ptr<lh::ScenarioDisplay> {
        error = "no display";
        return nullptr;
    };
    res = lh::runScenarioText("launch\n", setup, o);
    EXPECT_FALSE(res.passed);
    EXPECT_EQ(res.message.substr(0, res.message.find('\n')), "launch: no window: no display");
}

TEST(ScenarioRunner, TheReadmeAndTheHelpListEveryCommand) {
    std::ifstream in(std::string(LONGHAUL_TEST_DIR) + "/../README.md");
    ASSERT_TRUE(in);
    std::stringstream text;
    text << in.rdbuf();
    const std::string readme = text.str();
    const auto from = readme.find("Commands: ");
    const auto to = readme.find("References:", from);
    // Both markers must be found before the substr below, which throws when its start is npos.
    ASSERT_NE(from, std::string::npos);
    ASSERT_NE(to, std::string::npos);
    const std::string list = readme.substr(from, to - from);
    std::set<std::string> listed;
    // Captures the lowercase word right after an opening backquote and skips to the closing one,
    // so `until EXPR OP VALUE` yields "until". Any backquoted text between the two markers that
    // starts with a lowercase word therefore counts as a command.
    const std::regex firstWord("`([a-z]+)[^`]*`");
    for (auto it = std::sregex_iterator(list.begin(), list.end(), firstWord); it != std::sregex_iterator(); ++it)
        listed.insert((*it)[1]);

    std::set<std::string> known;
    std::ostringstream help;
    lh::writeScenarioHelp(help);
    for (const auto& c : lh::scenario::scenarioCommands()) {
        known.insert(std::string(c.name));
        EXPECT_NE(help.str().find(std::string(c.usage)), std::string::npos) << c.name;
    }
    // Set equality works both ways: a command absent from the README fails, and so does a listed
    // word the runner does not know. Naming a command twice does no harm.
    EXPECT_EQ(listed, known);
}

// Numbers that become ints or frame counts: only whole numbers in range, never NaN or infinity.
TEST(ScenarioParser, WholeNumbersAndSecondsStayInRange) {
    using lh::scenario::parseSeconds;
    using lh::scenario::parseWhole;
    // Both limits are inclusive: "-10" is a whole number here and "86400" is a valid time, while
    // "11" and "86400.5" fall just outside. Exponents are accepted when the result fits, so "1e1"
    // is 10.
    const struct {
        const char* text;
        std::optional<int> whole;  // from -10 to 10
        std::optional<double> seconds;
    } rows[] = {
        {"3", 3, 3.0},
        {"1e1", 10, 10.0},
        {"-10", -10, std::nullopt},
        {"2.5", std::nullopt, 2.5},
        {"11", std::nullopt, 11.0},
        {"1e12", std::nullopt, std::nullopt},
        {"nan", std::nullopt, std::nullopt},
        {"inf", std::nullopt, std::nullopt},
        {"-inf", std::nullopt, std::nullopt},
        {"", std::nullopt, std::nullopt},
        {"86400", std::nullopt, 86400.0},
        {"86400.5", std::nullopt, std::nullopt},
        {"3x", std::nullopt, std::nullopt},
    };
    for (const auto& r : rows) {
        EXPECT_EQ(parseWhole(r.text, -10, 10), r.whole) << r.text;
        EXPECT_EQ(parseSeconds(r.text), r.seconds) << r.text;
    }
}

// None of these scenarios launches first, yet "until" and "place" answer with their usage and not
// with a complaint about launching, so a line's shape is checked before the game's state.
TEST(ScenarioRunner, LinesThatDoNotFitTheirCommandNameItsUsage) {
    struct Row {
        const char* line;
        const char* message;
    } rows[] = {
        {"launch now", "expected: launch"},
        {"until scene == 1 within", "expected: until EXPR OP VALUE [within S]"},
        {"until scene == 1 inside 2", "expected: until EXPR OP VALUE [within S]"},
        {"place A on B", "expected: place OBJ at OBJ"},
        {"fly away", "unknown command fly"},
    };
    for (const Row& r : rows) {
        lh::ScenarioResult res = run(r.line);
        EXPECT_FALSE(res.passed) << r.line;
        EXPECT_NE(res.message.find(r.message), std::string::npos) << r.line << " gave: " << res.message;
    }
}

namespace {

// Stopped by SIGTERM (or Ctrl+C) in the middle of a scenario, the runner still removes the
// scenario's temporary data folder, then ends by that signal.
TEST(ScenarioRunner, ASignalStopsTheScenarioAndItsFolderGoes) {
    for (const int sig : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(sig);
        // Two folders keep the count honest: tmp receives what the child creates, while the
        // scenario file lives in the other.
        lhtest::TempDir tmp, files;
        // An hour of game time keeps the child busy until the signal arrives.
        lhtest::writeFile(files.path / "long.scn", "launch\nrun 3600\n");
        // These strings need names because argv and envp hold bare pointers into them, which must
        // stay valid through posix_spawn.
        const std::string tmpdir = "TMPDIR=" + tmp.path.string();
        const std::string scenario = (files.path / "long.scn").string();
        const char* argv[] = {LONGHAUL_BINARY, "--headless", "--scenario", scenario.c_str(), nullptr};
        // The child gets this environment alone and inherits nothing from the test's own.
        const char* envp[] = {tmpdir.c_str(), nullptr};
        posix_spawn_file_actions_t quiet;
        posix_spawn_file_actions_init(&quiet);
        posix_spawn_file_actions_addopen(&quiet, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&quiet, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        pid_t pid = -1;
        ASSERT_EQ(posix_spawn(&pid, LONGHAUL_BINARY, &quiet, nullptr, const_cast<char* const*>(argv),
                              const_cast<char* const*>(envp)),
                  0);
        posix_spawn_file_actions_destroy(&quiet);
        // Counts entries whose name starts with the prefix, which is what rfind from position 0
        // tests. The error code makes an unreadable folder count as zero instead of throwing.
        auto folders = [&] {
            int n = 0;
            std::error_code ec;
            for (const auto& e : std::filesystem::directory_iterator(tmp.path, ec))
                n += e.path().filename().string().rfind("longhaul-scenario-", 0) == 0 ? 1 : 0;
            return n;
        };
        // Once its store is open the scenario is running.
        bool running = false;
        // Polls every 10 ms, at most 6000 times, so about a minute. Signalling earlier could hit
        // the child before it had made a folder, and the test would then show nothing about
        // removing it.
        for (int i = 0; i < 6000 && !running; ++i) {
            std::error_code ec;
            for (const auto& e : std::filesystem::directory_iterator(tmp.path, ec))
                running = running || std::filesystem::exists(e.path() / "prefs.db");
            if (!running) usleep(10000);
        }
        ASSERT_TRUE(running);
        ASSERT_EQ(folders(), 1);
        kill(pid, sig);
        int status = 0;
        // Waiting for the child to end comes before the last count; otherwise the folder could be
        // counted while it is still being removed.
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        // The child must die of the signal itself. Cleaning up and then exiting with an ordinary
        // code would fail here.
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == sig) << status;
        EXPECT_EQ(folders(), 0) << "the scenario's data folder was left behind";
    }
}

}  // namespace
