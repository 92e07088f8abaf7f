// SPDX-License-Identifier: MIT
// The scenario language's commands, in one table: name, usage, handler and help. The runner
// executes a line through it, and `longhaul --help-scenario` prints the language from it.
#pragma once

#include <cstddef>
#include <ostream>
#include <span>
#include <string_view>

#include "engine/scenario/ScenarioParser.h"

namespace lh::scenario {

class ScenarioExpressions;
class ScenarioSession;

struct ScenarioCommand {
    std::string_view name;
    // The command's forms, " / " between them ("key down NAME / key up NAME"); a part in brackets
    // may be left out ("until EXPR OP VALUE [within S]"). The word counts it allows are checked
    // before the handler runs, which checks the words' values.
    std::string_view usage;
    void (*run)(ScenarioSession& session, ScenarioExpressions& x, const Words& words);
    std::string_view help;
};

// Every command, in the order the help lists them.
std::span<const ScenarioCommand> scenarioCommands();
// Whether a line of `wordCount` words, the command's name included, fits one of the usage's forms.
bool fitsUsage(std::string_view usage, size_t wordCount);
// Runs one line's words; fails with "unknown command NAME" or "expected: USAGE" before running.
void runCommand(ScenarioSession& session, ScenarioExpressions& x, const Words& words);
// The language for people who write scenarios: the commands, the expressions, references, operators.
void writeScenarioLanguage(std::ostream& out);

}  // namespace lh::scenario
