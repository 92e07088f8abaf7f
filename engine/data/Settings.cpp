// SPDX-License-Identifier: MIT
// Reads settings files into flat dotted keys. The file is walked as a stream of JSON events so each
// number keeps the exact text it was written with, and a bad value costs only its own key.
#include "engine/data/Settings.h"

#include <nlohmann/json.hpp>

#include <algorithm>  // std::min
#include <cctype>     // std::tolower for isSecret
#include <charconv>   // exact number parsing without locale
#include <cmath>      // std::isfinite, std::trunc
#include <string_view>

#include "engine/core/Log.h"
#include "engine/core/PrivateFiles.h"
#include "engine/data/JsonChecks.h"

namespace lh {

namespace {

using Json = nlohmann::json;

// Collects the values of one file; nothing reaches the Settings until the whole file has parsed.
class Flattener final : public nlohmann::json_sax<Json> {
public:
    std::map<std::string, std::string> values;
    std::vector<std::pair<std::string, std::string>> badKeys;  // key, what was wrong
    bool topIsNotObject = false;
    bool malformed = false;
    bool tooDeep = false;  // nested past Settings::kMaxDepth: the reading stopped there
    std::size_t errorPosition = 0;
    std::string errorDetail;

    bool null() override { return bad("null"); }
    bool boolean(bool val) override { return scalar(val ? "true" : "false"); }
    bool number_integer(number_integer_t val) override { return scalar(std::to_string(val)); }
    bool number_unsigned(number_unsigned_t val) override { return scalar(std::to_string(val)); }
    bool number_float(number_float_t, const string_t& text) override { return scalar(text); }
    bool string(string_t& val) override { return scalar(val); }
    bool binary(binary_t&) override { return bad("binary data"); }

    bool start_object(std::size_t) override {
        if (!roomForOneMore()) return false;
        if (skip_ > 0) {
            ++skip_;
        } else if (depth_++ > 0) {
            path_.push_back(key_);
        }
        return true;
    }
    bool key(string_t& val) override {
        if (skip_ == 0) key_ = val;
        return true;
    }
    bool end_object() override {
        if (skip_ > 0) {
            --skip_;
        } else if (--depth_ > 0) {
            path_.pop_back();
        }
        return true;
    }
    bool start_array(std::size_t) override {
        if (!roomForOneMore()) return false;
        if (skip_ > 0) {
            ++skip_;
            return true;
        }
        bad("an array");
        skip_ = 1;  // its elements belong to the rejected key
        return true;
    }
    bool end_array() override {
        --skip_;
        return true;
    }
    bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& ex) override {
        malformed = true;
        errorPosition = position;
        errorDetail = ex.what();
        return false;
    }

private:
    // Nothing real nests deeply, and whoever writes the file back must not run out of stack.
    bool roomForOneMore() {
        if (depth_ + skip_ < Settings::kMaxDepth) return true;
        tooDeep = true;
        return false;
    }
    std::string fullKey() const {
        std::string k;
        for (const std::string& segment : path_) k += segment + '.';
        return k + key_;
    }
    bool scalar(std::string text) {
        if (skip_ > 0) return true;
        if (depth_ == 0) {
            topIsNotObject = true;
            return true;
        }
        values[fullKey()] = std::move(text);
        return true;
    }
    bool bad(const char* what) {
        if (skip_ > 0) return true;
        if (depth_ == 0) {
            topIsNotObject = true;
            return true;
        }
        badKeys.emplace_back(fullKey(), what);
        return true;
    }

    int depth_ = 0;                  // objects open, the top-level object being 1
    int skip_ = 0;                   // arrays (and what they hold) open inside a rejected value
    std::vector<std::string> path_;  // keys of the open objects below the top level
    std::string key_;                // key of the value about to arrive
};

// The reader's message without its code prefix and without the "last read" text, which would
// echo part of the file (possibly an SDK key) into the log.
std::string describeParseError(const std::string& what) {
    std::string detail = what;
    const std::size_t column = detail.find("column ");
    const std::size_t colon = column == std::string::npos ? std::string::npos : detail.find(": ", column);
    if (colon != std::string::npos) {
        detail.erase(0, colon + 2);
    } else if (!detail.empty() && detail.front() == '[') {
        const std::size_t close = detail.find("] ");
        if (close != std::string::npos) detail.erase(0, close + 2);
    }
    const std::size_t lastRead = detail.find("; last read");
    if (lastRead != std::string::npos) detail.erase(lastRead);
    return detail;
}

// Line and column (both from 1, column in bytes) of the character at which the reader stopped.
std::pair<std::size_t, std::size_t> lineAndColumn(const std::string& text, std::size_t charsRead) {
    const std::size_t at = std::min(charsRead == 0 ? 0 : charsRead - 1, text.size());
    std::size_t line = 1;
    std::size_t lineStart = 0;
    for (std::size_t i = 0; i < at; ++i) {
        if (text[i] == '\n') {
            ++line;
            lineStart = i + 1;
        }
    }
    return {line, at - lineStart + 1};
}

bool parseDouble(const std::string& text, double& out) { return Settings::parseNumber(text, out, false); }

// Each mistake of a file is one line up to this many; the rest are counted on one more.
constexpr std::size_t kMistakesNamed = 5;

// Parses `text` into `flat`; false (with what went wrong in `flat`) when nothing of it can be used.
void flatten(const std::string& text, Flattener& flat) {
    try {
        Json::sax_parse(text, &flat);
    } catch (const std::exception& e) {
        flat.malformed = true;
        flat.errorPosition = 0;
        flat.errorDetail = e.what();
    }
}

}  // namespace

bool Settings::loadFile(const std::filesystem::path& file, Log& log, bool required,
                        const std::vector<std::string>* known) {
    const std::string name = file.string();
    std::string text;
    const PrivateFiles::Read read = PrivateFiles::readWhole(file, kMaxFileBytes, text);
    if (read.missing) {
        if (required) log.error("settings: " + name + ": required settings file is missing");
        return false;
    }
    if (!read.ok) {
        log.error("settings: " + name + ": cannot read settings (" + read.why + ")");
        return false;
    }
    return loadText(text, name, log, known);
}

bool Settings::readable(const std::string& text) {
    Flattener flat;
    flatten(text, flat);
    return !flat.malformed && !flat.tooDeep && !flat.topIsNotObject;
}

bool Settings::loadText(const std::string& text, const std::string& name, Log& log,
                        const std::vector<std::string>* known) {
    Flattener flat;
    flatten(text, flat);
    if (flat.tooDeep) {
        log.error("settings: " + name + ": nested deeper than " + std::to_string(kMaxDepth) +
                  " levels; no setting of it is read");
        return false;
    }
    if (flat.malformed) {
        const auto [line, column] = lineAndColumn(text, flat.errorPosition);
        log.error("settings: " + name + ": malformed JSON at line " + std::to_string(line) + ", column " +
                  std::to_string(column) + ": " + describeParseError(flat.errorDetail));
        return false;
    }
    if (flat.topIsNotObject) {
        log.error("settings: " + name + ": expected a JSON object of settings at the top level");
        return false;
    }
    // Keys are quoted as excerpts: a key may be as long as the file.
    for (std::size_t i = 0; i < flat.badKeys.size() && i < kMistakesNamed; ++i) {
        const auto& [key, what] = flat.badKeys[i];
        log.error("settings: " + name + ": \"" + Log::excerpt(key) + "\": " + what +
                  " is not a setting value (expected a string, number or boolean); key skipped");
    }
    if (flat.badKeys.size() > kMistakesNamed)
        log.error("settings: " + name + ": " + std::to_string(flat.badKeys.size() - kMistakesNamed) +
                  " more keys whose values are no setting values; skipped");
    std::size_t unknown = 0;
    for (auto& [key, value] : flat.values) {
        if (known && std::find(known->begin(), known->end(), key) == known->end()) {
            if (++unknown <= kMistakesNamed)
                log.error("settings: " + name + ": \"" + Log::excerpt(key) + "\": unknown setting" +
                          nearestKeyHint(key, *known) + "; key skipped");
            continue;
        }
        values_[key] = std::move(value);
    }
    if (unknown > kMistakesNamed)
        log.error("settings: " + name + ": " + std::to_string(unknown - kMistakesNamed) +
                  " more unknown settings; keys skipped");
    return true;
}

void Settings::set(const std::string& key, const std::string& value) { values_[key] = value; }

void Settings::erase(const std::string& key) { values_.erase(key); }

bool Settings::has(const std::string& key) const { return values_.count(key) != 0; }

std::string Settings::getString(const std::string& key, const std::string& fallback) const {
    const auto it = values_.find(key);
    return it == values_.end() ? fallback : it->second;
}

double Settings::getNumber(const std::string& key, double fallback) const {
    const auto it = values_.find(key);
    double value = 0;
    return it != values_.end() && parseDouble(it->second, value) ? value : fallback;
}

int Settings::getInt(const std::string& key, int fallback) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    const std::string& text = it->second;
    int whole = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, whole);
    if (ec == std::errc() && ptr == end) return whole;
    double value = 0;
    if (!parseDouble(text, value) || std::trunc(value) != value || value < -2147483648.0 || value > 2147483647.0)
        return fallback;
    return static_cast<int>(value);
}

bool Settings::getBool(const std::string& key, bool fallback) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    if (it->second == "true" || it->second == "1") return true;
    if (it->second == "false" || it->second == "0") return false;
    return fallback;
}

std::vector<std::string> Settings::keys() const {
    std::vector<std::string> result;
    result.reserve(values_.size());
    for (const auto& entry : values_) result.push_back(entry.first);
    return result;
}

bool Settings::parseNumber(const std::string& text, double& out, bool allowInfinite) {
    const char* end = text.data() + text.size();
    double value = 0;
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end || text.empty() || std::isnan(value)) return false;
    if (std::isinf(value) && !allowInfinite) return false;
    out = value;
    return true;
}

bool Settings::isSecret(const std::string& key) {
    const std::size_t dot = key.rfind('.');
    std::string last = dot == std::string::npos ? key : key.substr(dot + 1);
    for (char& c : last) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    auto endsWith = [&last](std::string_view tail) {
        return last.size() >= tail.size() && last.compare(last.size() - tail.size(), tail.size(), tail) == 0;
    };
    return endsWith("key") || endsWith("secret");
}

}  // namespace lh
