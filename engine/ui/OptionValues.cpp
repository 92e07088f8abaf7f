// SPDX-License-Identifier: MIT
// Each checked setting: what it must be, in the words of its warning, and how that is told.
#include "engine/ui/OptionValues.h"

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/data/Settings.h"
#include "engine/input/InputBindings.h"
#include "engine/ui/OptionsSystem.h"

namespace lh {

namespace {

struct Rule {
    std::string key;
    std::string mustBe;                                  // "(it must be …)"
    std::function<bool(const std::string& value)> good;  // whether the value can be used
    std::string instead;                                 // what holds while the setting is unset
};

bool isToggle(const std::string& v) { return v == "true" || v == "false" || v == "1" || v == "0"; }

// A whole number of [lo, hi] written as one ("60", not "60.5" or "sixty").
bool wholeIn(const std::string& v, long lo, long hi) {
    double d = 0;
    return Settings::parseNumber(v, d) && std::trunc(d) == d && d >= static_cast<double>(lo) &&
           d <= static_cast<double>(hi);
}

// "1280x720", each side a whole number in range: the window's own minimum up to what a window
// can be at all.
bool windowSize(const std::string& v) {
    const std::size_t x = v.find('x');
    if (x == std::string::npos || x == 0 || x + 1 == v.size()) return false;
    const std::string w = v.substr(0, x), h = v.substr(x + 1);
    auto digits = [](const std::string& s) { return s.find_first_not_of("0123456789") == std::string::npos; };
    return digits(w) && digits(h) && w.size() <= 5 && h.size() <= 5 && wholeIn(w, 320, 16384) && wholeIn(h, 240, 16384);
}

// Up to two key names, "|" between them, either side empty for no key ("Up|W", "Space|", "|").
bool keys(const std::string& v, std::string& bad) {
    if (v.empty()) return false;
    const std::size_t bar = v.find('|');
    const std::string parts[2] = {v.substr(0, bar), bar == std::string::npos ? "" : v.substr(bar + 1)};
    if (bar != std::string::npos && parts[1].find('|') != std::string::npos) return false;
    for (const std::string& k : parts)
        if (!k.empty() && !InputBindings::isKeyName(k)) {
            bad = k;
            return false;
        }
    return true;
}

// As the options show the choice that holds while the setting is unset.
std::string shownDefault(const std::string& key, const std::string& otherwise) {
    const OptionInfo* o = OptionsSystem::find(key);
    if (!o) return otherwise;
    for (std::size_t i = 0; i < o->values.size(); ++i)
        if (o->values[i] == o->fallback) return o->names[i];
    return otherwise;
}

std::vector<Rule> rules() {
    std::vector<Rule> r;
    for (const char* key :
         {"window.fullscreen", "video.vsync", "render.shadows", "render.particles", "window.runInBackground"})
        r.push_back({key, "true or false", isToggle, shownDefault(key, "")});
    r.push_back({"ghost.show", "true or false", isToggle, "true"});
    r.push_back({"video.frameCap", "a whole number of frames a second from 0, no cap, to 1000",
                 [](const std::string& v) { return wholeIn(v, 0, 1000); }, shownDefault("video.frameCap", "OFF")});
    r.push_back({"ui.textScale", "a number from 0.5 to 2",
                 [](const std::string& v) {
                     double d = 0;
                     return Settings::parseNumber(v, d) && d >= 0.5 && d <= 2;
                 },
                 shownDefault("ui.textScale", "NORMAL")});
    r.push_back(
        {"render.quality", "one of low, medium, high and custom",
         [](const std::string& v) { return v.empty() || v == "low" || v == "medium" || v == "high" || v == "custom"; },
         shownDefault("render.quality", "AUTO")});
    r.push_back({"window.size", "WIDTHxHEIGHT, from 320x240 to 16384x16384", windowSize,
                 shownDefault("window.size", "1280 x 720")});
    return r;
}

}  // namespace

void OptionValues::dropNonsense(Engine& engine, const std::filesystem::path& file) {
    Settings& s = engine.settings();
    const auto& overrides = engine.config().settingOverrides;
    auto drop = [&](const std::string& key, const std::string& instead, const std::string& why) {
        const std::string from = overrides.count(key) ? std::string("--setting ") : file.string() + ": ";
        engine.log().warning(from + key + " is \"" + Log::excerpt(s.getString(key)) + "\"; using " + instead + " (" +
                             why + ")");
        s.erase(key);
    };
    for (const Rule& rule : rules())
        if (s.has(rule.key) && !rule.good(s.getString(rule.key)))
            drop(rule.key, rule.instead, "it must be " + rule.mustBe);

    // The bindings: what holds instead is the action's default.
    const InputBindings defaults;
    for (const BindingAction& a : InputBindings::actions()) {
        const std::string keysKey = std::string("input.keys.") + a.name;
        std::string bad;
        if (s.has(keysKey) && !keys(s.getString(keysKey), bad))
            drop(keysKey, defaults.keysText(a.name),
                 bad.empty() ? "it must name up to two keys, as \"Up|W\", or \"|\" for none"
                             : "\"" + Log::excerpt(bad) + "\" is no key");
        const std::string padKey = std::string("input.pad.") + a.name;
        if (s.has(padKey) && !s.getString(padKey).empty() && !InputBindings::isPadButton(s.getString(padKey)))
            drop(padKey, defaults.padText(a.name), "it must name a pad button, as \"GamepadA\", or be empty");
    }
}

}  // namespace lh
