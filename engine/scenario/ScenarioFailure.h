// SPDX-License-Identifier: MIT
// A scenario's failure: the text of its FAIL line. The parser, the commands and the expressions
// throw it; the runner catches it at the line that failed and ends that scenario.
#pragma once

#include <string>

namespace lh::scenario {

struct ScenarioFailure {
    std::string message;
};

[[noreturn]] inline void fail(const std::string& message) { throw ScenarioFailure{message}; }

}  // namespace lh::scenario
