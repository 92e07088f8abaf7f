// Settings of the game that are not part of its logic: ad unit ids, SDK keys, store address,
// package id, developer name, share subject and text, simulated ad networks, screen size.
// Read from assets/settings.json, then overridden by an optional settings.json in the data folder,
// then by overrides from the command line or a scenario. Keys are flat dotted names ("ads.fill").
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>

namespace lh {

class Log;

class Settings {
public:
    // Merges a JSON file of settings. Nested objects flatten to dotted keys ({"ads":{"fill":1}}
    // gives "ads.fill"). A missing optional file is fine; a missing required file or a malformed
    // one logs one error line naming the file (and the key, for a bad value) and merges nothing
    // from it. Returns whether the file was read.
    bool loadFile(const std::filesystem::path& file, Log& log, bool required);
    void set(const std::string& key, const std::string& value);  // a command-line or scenario override

    bool has(const std::string& key) const;
    std::string getString(const std::string& key, const std::string& fallback = "") const;
    double getNumber(const std::string& key, double fallback) const;
    int getInt(const std::string& key, int fallback) const;
    bool getBool(const std::string& key, bool fallback) const;

    // Keys whose value must never reach the log (SDK keys): names ending in "key" or "secret".
    static bool isSecret(const std::string& key);

private:
    std::map<std::string, std::string> values_;
};

}  // namespace lh
