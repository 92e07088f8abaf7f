// SPDX-License-Identifier: MIT
// Checks the file readers share: keys a reader does not know (with the nearest known one as a
// hint, since most are typing mistakes) and values of the wrong JSON type or out of range. Each
// returns the text of one error line after its "file: object" prefix, or nothing when the value
// is good; none throws.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace lh {

// ` (did you mean "position"?)` when one of `known` is close to `key` (a slip of one or two
// letters, a swapped pair, another case, or a clear prefix), else "".
std::string nearestKeyHint(std::string_view key, const std::vector<std::string>& known);

// The first key of `object` not in `known`: `positon: unknown key (did you mean "position"?)`.
// `prefix` goes before the key ("render." gives `render.fgo: unknown key …`).
std::optional<std::string> checkKeys(const nlohmann::json& object, const std::vector<std::string>& known,
                                     const std::string& prefix = "");

// "expected an integer from A to B".
std::string integerRangeText(long long lo, long long hi);
// A whole JSON number within [lo, hi] (2.0 counts as whole; 2.5, "2" and 1e12 into an int do not).
std::optional<std::string> readInteger(const nlohmann::json& v, long long lo, long long hi, long long& out);

// A JSON array of minCount to maxCount numbers, each within float range, into out[0..]; the count
// read goes to *count. False for anything else (the caller names what it expected).
bool readFloats(const nlohmann::json& v, std::size_t minCount, std::size_t maxCount, float* out,
                std::size_t* count = nullptr);

}  // namespace lh
