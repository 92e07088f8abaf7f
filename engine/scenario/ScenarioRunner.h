// The scenario runner: plays scripted scenarios against the real scenes and assets on a simulated
// clock, each file in a fresh temporary data folder, and reports PASS/FAIL per file and a closing
// "N passed, N failed" line. The language is in the README; writeScenarioHelp prints it.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace lh {

class Engine;

struct ScenarioOptions {
    std::filesystem::path assetsDir;
    std::map<std::string, std::string> settingOverrides;
    bool echoLog = false;
    // The most frames one scenario may run in all, or -1 for no limit; past it the scenario fails.
    // Fuzzing sets it so a line such as "run 86400" cannot hold one input for minutes.
    long long maxFrames = -1;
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
