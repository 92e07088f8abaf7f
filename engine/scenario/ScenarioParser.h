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
// The text inside double quotes with its backslash escapes resolved; any other word as it is.
std::string unquote(const std::string& s);

}  // namespace lh::scenario
