// SPDX-License-Identifier: MIT
// Settings of the game that are not part of its logic: ad unit ids, SDK keys, store address,
// package id, developer name, share subject and text, simulated ad networks, screen size.
// Read from assets/settings.json, then overridden by an optional settings.json in the player's config
// folder, then by overrides from the command line or a scenario. Keys are flat dotted names ("ads.fill").
#pragma once

#include <cstddef>     // size_t
#include <filesystem>  // settings files
#include <map>
#include <string>
#include <vector>

namespace lh {

class Log;

class Settings {
public:
    // A settings file larger than this, or nested deeper, is not read (one error line): a
    // player's file is a few hundred bytes, and whatever writes it back must stay within both.
    static constexpr std::size_t kMaxFileBytes = std::size_t{1} << 20;
    static constexpr int kMaxDepth = 32;

    // Merges a JSON object file of settings over what is already set; later files win. Nested
    // objects flatten to dotted keys ({"ads":{"fill":1}} gives "ads.fill"). Strings, numbers and
    // booleans are kept as text: numbers as written in the file ("0.5", "2"), booleans as "true" /
    // "false". An array or null as a value is an error for that key alone: one error line naming
    // the file and key, and the rest of the file still merges. A malformed file, one whose top
    // level is not an object, or a missing required file logs one error line naming the file and
    // merges nothing. A missing optional file is silently skipped. Returns whether the file was read
    // and merged. Values are never logged, so secrets cannot leak from here.
    // With `known`, a key not in it is a mistake (most are typing slips): one error line naming
    // the file and key, with the nearest known key when one is close, and the key is skipped.
    // Mistakes of one kind get a line each for the first five, then one line counting the rest.
    // Only a regular file is read (a pipe or a device is refused at once), of kMaxFileBytes at most.
    bool loadFile(const std::filesystem::path& file, Log& log, bool required,
                  const std::vector<std::string>* known = nullptr);
    // The same for the text of a file already read; name stands in for the file in messages.
    bool loadText(const std::string& text, const std::string& name, Log& log,
                  const std::vector<std::string>* known = nullptr);
    // Whether loadText would read `text` (well-formed, an object at the top, not too deep); what
    // writes a settings file back checks it before it parses the file itself.
    static bool readable(const std::string& text);
    void set(const std::string& key, const std::string& value);  // a command-line or scenario override
    void erase(const std::string& key);                          // back to unset (the player's options)

    bool has(const std::string& key) const;
    std::string getString(const std::string& key, const std::string& fallback = "") const;
    // The value read as a whole decimal number ("0.5", "2", "1e3"); a missing key, or a value that
    // is not a number, returns fallback without a log line (there is no log here: callers that
    // need the mistake reported check has() and log it, never the value if isSecret(key)).
    double getNumber(const std::string& key, double fallback) const;
    // As getNumber, for values that are whole numbers within int range ("2", "2.0", "1e3"); a
    // fraction ("0.5") or an out-of-range number returns fallback.
    int getInt(const std::string& key, int fallback) const;
    // "true"/"1" and "false"/"0"; anything else returns fallback, without a log line.
    bool getBool(const std::string& key, bool fallback) const;
    std::vector<std::string> keys() const;  // sorted

    // Keys whose value must never reach the log (SDK keys): the last dotted segment ends in "key"
    // or "secret", in any case ("net2.sdkKey", "api.clientSecret").
    static bool isSecret(const std::string& key);
    // The whole text as a decimal number, as getNumber reads it; "inf" and "-inf" (any case, or
    // "infinity") only with allowInfinite. NaN and trailing characters never parse.
    static bool parseNumber(const std::string& text, double& out, bool allowInfinite = false);

private:
    std::map<std::string, std::string> values_;
};

}  // namespace lh
