// SPDX-License-Identifier: MIT
// Reading scenario text: the words of a line (quoted strings and parenthesised groups stay whole,
// a `#` at the start of a word ends the line), numbers, and strings in double quotes.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace lh::scenario {

using Words = std::vector<std::string>;

// The words of one line; fails on an unterminated string or unbalanced parentheses.
Words splitWords(const std::string& line);
// `s` without the spaces and tabs around it.
std::string trim(const std::string& s);
// The whole of `s` as a number (integer or decimal), or nothing.
std::optional<double> parseNumber(const std::string& s);
// The whole of `s` as a whole number from min to max ("12", "1e3"), or nothing: a fraction, NaN,
// infinity or a number out of the range never becomes an int.
std::optional<int> parseWhole(const std::string& s, int min, int max);
// The longest stretch of simulated time one command may run: a day.
inline constexpr double kMaxScenarioSeconds = 86400;
// The whole of `s` as seconds from 0 to kMaxScenarioSeconds, or nothing (NaN, infinity, negative).
std::optional<double> parseSeconds(const std::string& s);
// The text inside double quotes with its backslash escapes resolved; any other word as it is.
std::string unquote(const std::string& s);

}  // namespace lh::scenario
