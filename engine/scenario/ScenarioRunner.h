// SPDX-License-Identifier: MIT
// The scenario runner: plays scripted scenarios against the real scenes and assets on a simulated
// clock, each file in a fresh temporary data folder, and reports PASS/FAIL per file and a closing
// "N passed, N failed" line. The language is in the README; writeScenarioHelp prints it.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace lh {

class Engine;
class Platform;

// A window a scenario's game is shown in, so a scenario can take screenshots. The runner has no
// window of its own (it links without GL): the program that runs it opens one through
// ScenarioOptions::openDisplay.
class ScenarioDisplay {
public:
    virtual ~ScenarioDisplay() = default;
    // One frame of `dt` seconds; drawn in the window only with `draw` (a scripted drive between
    // pictures costs no drawing), and with `screenshot` set the picture is written there. False
    // with `error` set when the window is gone or the picture could not be written.
    virtual bool frame(float dt, bool draw, const std::filesystem::path* screenshot, std::string& error) = 0;
};

// Opens the window for a launched engine made with headless = false; null with `error` set when
// there is no display.
using ScenarioDisplayOpener = std::function<std::unique_ptr<ScenarioDisplay>(Engine&, std::string& error)>;

struct ScenarioOptions {
    std::filesystem::path assetsDir;
    std::map<std::string, std::string> settingOverrides;
    bool echoLog = false;
    // The most frames one scenario may run in all, or -1 for no limit; past it the scenario fails.
    // Fuzzing sets it so a line such as "run 86400" cannot hold one input for minutes.
    long long maxFrames = -1;
    // Set: each scenario's game runs in a window opened by it (frames drawn, `screenshot` works);
    // unset: headless.
    ScenarioDisplayOpener openDisplay;
    // The system the scenarios' games run on (fonts, links, clipboard); null: a headless one.
    Platform* platform = nullptr;
};

struct ScenarioResult {
    bool passed = false;
    int line = 0;         // line of the failure
    std::string message;  // what was expected, what was found
};

using EngineSetup = std::function<void(Engine&)>;

// Runs one scenario given as text.
ScenarioResult runScenarioText(const std::string& text, const EngineSetup& setup, const ScenarioOptions& options);
// Runs files in order, printing a line per file and the summary; returns the exit code.
int runScenarioFiles(const std::vector<std::string>& files, const EngineSetup& setup, const ScenarioOptions& options,
                     std::ostream& out);
// Prints the scenario language: every command with its usage and what it does, the expressions,
// the references and the operators.
void writeScenarioHelp(std::ostream& out);

}  // namespace lh
