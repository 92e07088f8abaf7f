// SPDX-License-Identifier: MIT
// Key and value checks for the file readers, and the "did you mean" hint for mistyped keys.
#include "engine/data/JsonChecks.h"

#include <algorithm>  // std::min
#include <cctype>     // std::tolower
#include <cmath>      // std::isfinite, std::trunc
#include <limits>     // float range

namespace lh {

namespace {

char lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

// Edits (insert, delete, change, swap two neighbours) from a to b, ignoring case.
std::size_t editDistance(std::string_view a, std::string_view b) {
    const std::size_t n = a.size(), m = b.size();
    std::vector<std::size_t> prev2(m + 1), prev(m + 1), cur(m + 1);
    for (std::size_t j = 0; j <= m; ++j) prev[j] = j;
    for (std::size_t i = 1; i <= n; ++i) {
        cur[0] = i;
        for (std::size_t j = 1; j <= m; ++j) {
            const bool same = lower(a[i - 1]) == lower(b[j - 1]);
            cur[j] = std::min({prev[j] + 1, cur[j - 1] + 1, prev[j - 1] + (same ? 0 : 1)});
            if (i > 1 && j > 1 && lower(a[i - 1]) == lower(b[j - 2]) && lower(a[i - 2]) == lower(b[j - 1]))
                cur[j] = std::min(cur[j], prev2[j - 2] + 1);
        }
        prev2.swap(prev);
        prev.swap(cur);
    }
    return prev[m];
}

bool startsWithIgnoringCase(std::string_view text, std::string_view start) {
    if (start.size() > text.size()) return false;
    for (std::size_t i = 0; i < start.size(); ++i)
        if (lower(text[i]) != lower(start[i])) return false;
    return true;
}

}  // namespace

std::string nearestKeyHint(std::string_view key, const std::vector<std::string>& known) {
    const std::string* best = nullptr;
    std::size_t bestDistance = 0;
    for (const std::string& k : known) {
        std::size_t d = editDistance(key, k);
        // Two edits is a typing slip in a long key, but turns most short keys into any other.
        const bool close = d <= 2 && 2 * d <= std::min(key.size(), k.size());
        const std::string_view shorter = key.size() < k.size() ? key : std::string_view(k);
        const bool prefix = shorter.size() >= 3 && (startsWithIgnoringCase(k, key) || startsWithIgnoringCase(key, k));
        if (!close && !prefix) continue;
        if (!close) d = 3;  // a prefix match ranks after every near spelling
        if (!best || d < bestDistance) {
            best = &k;
            bestDistance = d;
        }
    }
    return best ? " (did you mean \"" + *best + "\"?)" : std::string();
}

std::optional<std::string> checkKeys(const nlohmann::json& object, const std::vector<std::string>& known,
                                     const std::string& prefix) {
    if (!object.is_object()) return std::nullopt;
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (std::find(known.begin(), known.end(), it.key()) != known.end()) continue;
        return prefix + it.key() + ": unknown key" + nearestKeyHint(it.key(), known);
    }
    return std::nullopt;
}

std::string integerRangeText(long long lo, long long hi) {
    return "expected an integer from " + std::to_string(lo) + " to " + std::to_string(hi);
}

std::optional<std::string> readInteger(const nlohmann::json& v, long long lo, long long hi, long long& out) {
    if (v.is_number_unsigned()) {  // how the reader keeps every integer written without a sign
        const unsigned long long u = v.get<unsigned long long>();
        if (hi < 0 || u > static_cast<unsigned long long>(hi) || static_cast<long long>(u) < lo)
            return integerRangeText(lo, hi);
        out = static_cast<long long>(u);
        return std::nullopt;
    }
    if (v.is_number_integer()) {
        const long long i = v.get<long long>();
        if (i < lo || i > hi) return integerRangeText(lo, hi);
        out = i;
        return std::nullopt;
    }
    if (v.is_number_float()) {
        const double d = v.get<double>();
        // Compared as doubles before any conversion, which would be undefined out of range.
        if (std::isfinite(d) && std::trunc(d) == d && d >= static_cast<double>(lo) &&
            d < static_cast<double>(hi) + 1.0) {
            out = static_cast<long long>(d);
            if (out >= lo && out <= hi) return std::nullopt;
        }
    }
    return integerRangeText(lo, hi);
}

bool readFloats(const nlohmann::json& v, std::size_t minCount, std::size_t maxCount, float* out, std::size_t* count) {
    if (!v.is_array() || v.size() < minCount || v.size() > maxCount) return false;
    for (const auto& e : v) {
        if (!e.is_number()) return false;
        const double d = e.get<double>();
        if (!std::isfinite(d) || d > std::numeric_limits<float>::max() || d < -std::numeric_limits<float>::max())
            return false;
    }
    for (std::size_t i = 0; i < v.size(); ++i) out[i] = v[i].get<float>();
    if (count) *count = v.size();
    return true;
}

}  // namespace lh
