// SPDX-License-Identifier: MIT
// Words, numbers and quoted strings of scenario lines.
#include "engine/scenario/ScenarioParser.h"

#include <cmath>  // floor
#include <cstdlib>

#include "engine/scenario/ScenarioFailure.h"

namespace lh::scenario {

// Splits a scenario line into words and turns single words into values. splitWords keeps the
// quotes and backslashes in its words, so a later step can still tell the text "3" in quotes from
// the number 3, and unquote resolves them. parseNumber takes or refuses the whole text, and
// parseWhole and parseSeconds add a range to it. Bad text makes splitWords throw a failure, while
// the number readers return an empty optional.
Words splitWords(const std::string& line) {
    Words out;
    std::string cur;
    int depth = 0;
    bool quoted = false;
    for (size_t i = 0; i < line.size(); ++i) {
        char c = line[i];
        if (quoted) {
            cur += c;
            // The escaped character goes in together with its backslash, so \" does not end the
            // string.
            if (c == '\\' && i + 1 < line.size()) cur += line[++i];
            else if (c == '"') quoted = false;
            continue;
        }
        if (c == '"') {
            quoted = true;
            cur += c;
            continue;
        }
        // A # inside a word is kept: a#b is one word.
        if (c == '#' && depth == 0 && cur.empty()) break;
        if (c == '(') ++depth;
        if (c == ')') --depth;
        if ((c == ' ' || c == '\t') && depth <= 0) {
            if (!cur.empty()) out.push_back(cur);
            cur.clear();
            continue;
        }
        cur += c;
    }
    if (quoted) fail("unterminated string");
    if (depth != 0) fail("unbalanced parentheses");
    if (!cur.empty()) out.push_back(cur);
    return out;
}

std::string trim(const std::string& s) {
    size_t a = s.find_first_not_of(" \t"), b = s.find_last_not_of(" \t");
    return a == std::string::npos ? std::string() : s.substr(a, b - a + 1);
}

std::optional<double> parseNumber(const std::string& s) {
    if (s.empty()) return std::nullopt;
    char* end = nullptr;
    double d = std::strtod(s.c_str(), &end);
    // strtod stops at the first character it cannot use, so "12x" leaves end at the x and is
    // refused.
    if (end && *end == 0) return d;
    return std::nullopt;
}

std::optional<int> parseWhole(const std::string& s, int min, int max) {
    const std::optional<double> d = parseNumber(s);
    // Written so NaN fails every test: the cast below only ever sees a value in range.
    if (!d || !(*d >= min && *d <= max) || *d != std::floor(*d)) return std::nullopt;
    return static_cast<int>(*d);
}

std::optional<double> parseSeconds(const std::string& s) {
    const std::optional<double> d = parseNumber(s);
    if (!d || !(*d >= 0 && *d <= kMaxScenarioSeconds)) return std::nullopt;
    return *d;
}

std::string unquote(const std::string& s) {
    if (s.size() >= 2 && s.front() == '"' && s.back() == '"') {
        std::string out;
        for (size_t i = 1; i + 1 < s.size(); ++i) {
            // The bound leaves the closing quote out: a backslash just before it is kept as a
            // plain character.
            if (s[i] == '\\' && i + 2 < s.size()) {
                out += s[++i];
                continue;
            }
            out += s[i];
        }
        return out;
    }
    return s;
}

}  // namespace lh::scenario
