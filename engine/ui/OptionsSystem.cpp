// SPDX-License-Identifier: MIT
// The option table, applying the options the engine owns, and writing the player's file safely.
#include "engine/ui/OptionsSystem.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <set>
#include <system_error>

#include "engine/core/Audio.h"
#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/Platform.h"
#include "engine/core/PrivateFiles.h"
#include "engine/core/Translations.h"
#include "engine/data/Settings.h"
#include "engine/ui/OptionValues.h"
#include "engine/ui/UiSystem.h"

namespace lh {

namespace {

using Json = nlohmann::json;

OptionInfo toggle(const char* key, const char* label, bool on, const char* onName = toTranslate("ON"),
                  const char* offName = toTranslate("OFF")) {
    return {key, label, {"false", "true"}, {offName, onName}, on ? "true" : "false"};
}

// A level from silent to full in tenths; the player's own gain over the game's mix.
OptionInfo level(const char* key, const char* label) {
    OptionInfo o{key, label, {}, {}, "1"};
    for (int i = 0; i <= 10; ++i) {
        o.values.push_back(i == 0 ? "0" : i == 10 ? "1" : "0." + std::to_string(i));
        o.names.push_back(std::to_string(i * 10) + "%");
    }
    return o;
}

// The volumes are levels: any number from 0 to 1 is a choice ("65%"), not only the tenths.
bool isLevel(const OptionInfo& o) { return o.key.rfind("audio.", 0) == 0; }

// A level the file gives as a number in range (0.65); false for anything else.
bool levelValue(const std::string& text, double& v) { return Settings::parseNumber(text, v) && v >= 0 && v <= 1; }

std::string fallbackName(const OptionInfo& o) {
    for (size_t i = 0; i < o.values.size(); ++i)
        if (o.values[i] == o.fallback) return o.names[i];
    return o.fallback;
}

std::vector<OptionInfo> makeTable() {
    std::vector<OptionInfo> t;
    t.push_back(level("audio.master", toTranslate("VOLUME")));
    t.push_back(level("audio.music", toTranslate("MUSIC")));
    t.push_back(level("audio.effects", toTranslate("EFFECTS")));
    t.push_back(toggle("window.fullscreen", toTranslate("FULLSCREEN"), false));
    t.push_back({"window.size",
                 toTranslate("WINDOW SIZE"),
                 {"800x600", "1024x768", "1280x720", "1600x900", "1920x1080", "2560x1080"},
                 {"800 x 600", "1024 x 768", "1280 x 720", "1600 x 900", "1920 x 1080", "2560 x 1080"},
                 "1280x720"});
    t.push_back(toggle("video.vsync", toTranslate("VSYNC"), true));
    t.push_back({"video.frameCap",
                 toTranslate("FRAME CAP"),
                 {"0", "30", "60", "120"},
                 {toTranslate("OFF"), toTranslate("30 FPS"), toTranslate("60 FPS"), toTranslate("120 FPS")},
                 "0"});
    t.push_back(
        {"render.quality",
         toTranslate("QUALITY"),
         {"", "low", "medium", "high", "custom"},
         {toTranslate("AUTO"), toTranslate("LOW"), toTranslate("MEDIUM"), toTranslate("HIGH"), toTranslate("CUSTOM")},
         ""});
    t.push_back({"render.scale",
                 toTranslate("RENDER SCALE"),
                 {"", "0.5", "0.6", "0.75", "1"},
                 {toTranslate("AUTO"), "50%", "60%", "75%", "100%"},
                 ""});
    t.push_back(toggle("render.shadows", toTranslate("SHADOWS"), true));
    t.push_back(toggle("render.particles", toTranslate("PARTICLES"), true));
    t.push_back({"ui.textScale",
                 toTranslate("TEXT SIZE"),
                 {"0.85", "1", "1.2", "1.4"},
                 {toTranslate("SMALL"), toTranslate("NORMAL"), toTranslate("LARGE"), toTranslate("LARGEST")},
                 "1"});
    t.push_back(toggle("window.runInBackground", toTranslate("WHEN IN BACKGROUND"), false, toTranslate("KEEP RUNNING"),
                       toTranslate("PAUSE")));
    // Each language by its own name; AUTO follows the system's.
    OptionInfo language{"ui.language", toTranslate("LANGUAGE"), {""}, {toTranslate("AUTO")}, ""};
    for (const ShippedLanguage& l : Translations::shipped()) {
        language.values.emplace_back(l.code);
        language.names.emplace_back(l.name);
    }
    t.push_back(std::move(language));
    return t;
}

// Render presets: scale, shadows, particles.
struct Preset {
    const char* name;
    const char* scale;
    const char* shadows;
    const char* particles;
};
const Preset kPresets[] = {
    {"", "", "true", "true"},
    {"low", "0.5", "false", "false"},
    {"medium", "0.75", "true", "true"},
    {"high", "1", "true", "true"},
};

// A stored text as the JSON value a person would write: true, 0.8, "1280x720".
Json jsonValue(const std::string& v) {
    if (v == "true") return true;
    if (v == "false") return false;
    if (!v.empty() && v.find_first_not_of("0123456789.-") == std::string::npos) {
        try {
            size_t used = 0;
            const double d = std::stod(v, &used);
            if (used == v.size())
                return d == static_cast<double>(static_cast<long long>(d)) && v.find('.') == std::string::npos
                           ? Json(static_cast<long long>(d))
                           : Json(d);
        } catch (const std::exception&) {}
    }
    return v;
}

// Sets "a.b.c" in nested objects, replacing whatever is in the way; "" erases it.
void putKey(Json& root, const std::string& key, const std::string* value) {
    root.erase(key);  // a flat "a.b" written by hand would shadow the nested one
    Json* at = &root;
    size_t start = 0;
    for (size_t dot = key.find('.'); dot != std::string::npos; dot = key.find('.', start)) {
        const std::string part = key.substr(start, dot - start);
        if (!value && (!at->contains(part) || !(*at)[part].is_object())) return;
        if (!(*at)[part].is_object()) (*at)[part] = Json::object();
        at = &(*at)[part];
        start = dot + 1;
    }
    const std::string last = key.substr(start);
    if (value) (*at)[last] = jsonValue(*value);
    else at->erase(last);
}

}  // namespace

const std::vector<OptionInfo>& OptionsSystem::table() {
    static const std::vector<OptionInfo> t = makeTable();
    return t;
}

const OptionInfo* OptionsSystem::find(const std::string& key) {
    for (const OptionInfo& o : table())
        if (o.key == key) return &o;
    return nullptr;
}

std::vector<std::string> OptionsSystem::settingKeys() {
    std::vector<std::string> keys;
    for (const OptionInfo& o : table()) keys.push_back(o.key);
    for (const char* k : {"window.position", "window.maximized", "input.gamepadDb", "ghost.show"}) keys.emplace_back(k);
    for (const std::string& k : InputBindings::settingKeys()) keys.push_back(k);
    return keys;
}

OptionsSystem::OptionsSystem(Engine& engine) : engine_(engine) {
    // What a save stopped halfway left beside the file: the file itself is the old one, whole.
    PrivateFiles::removeLeftover(file().string() + ".tmp");
    dropDamagedValues();
    bindings_.load(engine.settings());
    // A process start: the input is new, and the options are read from the files again.
    engine.relaunchResets.push_back([this] { reload(); });
}

std::filesystem::path OptionsSystem::file() const {
    // The player's settings file: in the config folder when the run has one, else the data folder.
    const EngineConfig& c = engine_.config();
    return (c.configDir.empty() ? c.dataDir : c.configDir) / "settings.json";
}

std::string OptionsSystem::value(const std::string& key) const {
    const OptionInfo* o = find(key);
    if (!o) return "";
    return engine_.settings().has(key) ? engine_.settings().getString(key) : o->fallback;
}

std::string OptionsSystem::shown(const std::string& key) const {
    const OptionInfo* o = find(key);
    if (!o) return "?";
    std::string v = value(key);
    for (size_t i = 0; i < o->values.size(); ++i)
        if (o->values[i] == v) return o->names[i];
    double l = 0;
    if (isLevel(*o) && levelValue(v, l)) return std::to_string(static_cast<int>(std::lround(l * 100))) + "%";
    // A value set by hand in the file (a window size of its own): shown as it is.
    return v;
}

void OptionsSystem::step(const std::string& key, int direction) {
    const OptionInfo* o = find(key);
    if (!o || o->values.empty()) return;
    const std::string v = value(key);
    int at = -1;
    const int n = static_cast<int>(o->values.size());
    for (int i = 0; i < n; ++i)
        if (o->values[static_cast<size_t>(i)] == v) at = i;
    int to = at < 0 ? 0 : at + (direction < 0 ? -1 : 1);
    double l = 0;
    if (at < 0 && isLevel(*o) && levelValue(v, l)) {
        // A level of the player's own (0.65) steps to the next tenth that way.
        to = direction < 0 ? -1 : n;
        for (int i = 0; i < n; ++i) {
            const double c = std::stod(o->values[static_cast<size_t>(i)]);
            if (direction < 0 && c < l) to = i;
            if (direction >= 0 && c > l && to == n) to = i;
        }
    }
    if (n == 2) to = (to + n) % n;  // a toggle flips either way
    if (to < 0 || to >= n) return;
    // "custom" is where the quality lands by itself, not a preset to pick.
    if (key == "render.quality" && o->values[static_cast<size_t>(to)] == "custom") {
        to += direction < 0 ? -1 : 1;
        if (to < 0 || to >= n) return;
    }
    set(key, o->values[static_cast<size_t>(to)]);
}

void OptionsSystem::set(const std::string& key, const std::string& value) {
    touched_.insert(key);
    Settings& s = engine_.settings();
    if (value.empty()) s.erase(key);
    else s.set(key, value);
    if (key == "render.quality") {
        for (const Preset& p : kPresets) {
            if (value != p.name) continue;
            for (auto [k, v] : {std::pair{"render.scale", p.scale}, std::pair{"render.shadows", p.shadows},
                                std::pair{"render.particles", p.particles}}) {
                touched_.insert(k);
                if (*v) s.set(k, v);
                else s.erase(k);
                notify(k);
            }
        }
    } else if (key == "render.scale" || key == "render.shadows" || key == "render.particles") {
        touched_.insert("render.quality");
        s.set("render.quality", "custom");
        notify("render.quality");
    }
    apply(key);
    notify(key);
    save();
}

void OptionsSystem::notify(const std::string& key) {
    for (auto& f : changed) f(key);
}

void OptionsSystem::apply(const std::string& key) {
    const auto gain = [&] { return static_cast<float>(engine_.settings().getNumber(key, 1)); };
    if (key == "audio.master") engine_.audio().setPlayerGain(gain());
    if (key == "audio.music") engine_.audio().setMusicGain(gain());
    if (key == "audio.effects") engine_.audio().setEffectsGain(gain());
    if (key == "ui.language")
        engine_.translations().choose(engine_.settings().getString(key), engine_.platform().preferredLanguages(),
                                      engine_.log());
    if (key == "ui.textScale")
        if (auto* ui = engine_.subsystem<UiSystem>())
            ui->setTextScale(static_cast<float>(std::clamp(engine_.settings().getNumber(key, 1), 0.5, 2.0)));
}

void OptionsSystem::dropDamagedValues() {
    OptionValues::dropNonsense(engine_, file());
    Settings& s = engine_.settings();
    for (const OptionInfo& o : table()) {
        double l = 0;
        if (!isLevel(o) || !s.has(o.key) || levelValue(s.getString(o.key), l)) continue;
        const bool given = engine_.config().settingOverrides.count(o.key) > 0;
        engine_.log().warning((given ? std::string("--setting ") : file().string() + ": ") + o.key + " is \"" +
                              s.getString(o.key) + "\"; using " + fallbackName(o) +
                              " (it must be a number from 0 to 1)");
        s.erase(o.key);
    }
}

void OptionsSystem::applyAll() {
    for (const char* key : {"audio.master", "audio.music", "audio.effects"}) apply(key);
    apply("ui.textScale");
    apply("ui.language");
    bindings_.applyTo(engine_.input());
}

void OptionsSystem::storeBindings() {
    for (auto& [k, v] : bindings_.toSettings()) {
        touched_.insert(k);
        engine_.settings().set(k, v);
    }
    bindings_.applyTo(engine_.input());
    notify("input");
    save();
}

void OptionsSystem::resetBindings() {
    bindings_.resetToDefaults();
    captureAction_.clear();
    storeBindings();
}

void OptionsSystem::beginCapture(const std::string& action, bool pad, int slot) {
    if (!InputBindings::isAction(action)) return;
    captureAction_ = action;
    capturePad_ = pad;
    captureSlot_ = slot;
}

void OptionsSystem::beginFrame() {
    if (!capturing()) return;
    Input& in = engine_.input();
    // Only keys that went down since the wait began: the Enter that asked for it went down before.
    const std::set<std::string> pressed = in.keysPressedThisFrame();
    for (const std::string& k : pressed) {
        if (k == "Escape" || k == "GamepadB") {
            in.consumeKey(k);
            captureAction_.clear();
            return;
        }
        const bool padKey = k.rfind("Gamepad", 0) == 0;
        if (padKey != capturePad_ || k.rfind("GamepadStick", 0) == 0) continue;
        in.consumeKey(k);
        if (capturePad_) bindings_.setPad(captureAction_, k);
        else bindings_.setKey(captureAction_, captureSlot_, k);
        captureAction_.clear();
        storeBindings();
        return;
    }
}

bool OptionsSystem::save() {
    const std::filesystem::path path = file();
    const std::string name = path.string();
    Json root = Json::object();
    std::string text;
    const PrivateFiles::Read read = PrivateFiles::readWhole(path, Settings::kMaxFileBytes, text);
    // Parsed only once the settings reader would take it: a file nested thousands deep would
    // otherwise take the game down as it is written back.
    Json old = read.ok && Settings::readable(text) ? Json::parse(text, nullptr, false) : Json();
    if (old.is_object()) {
        root = std::move(old);
    } else if (!read.missing) {
        // What the player wrote is kept aside rather than written over, under a name of its own.
        const std::string stem = path.string() + ".damaged-" + std::to_string(std::time(nullptr));
        std::filesystem::path aside = stem;
        std::error_code ec;
        for (int n = 2; std::filesystem::exists(std::filesystem::symlink_status(aside, ec)) && n < 1000; ++n)
            aside = stem + "-" + std::to_string(n);
        std::filesystem::rename(path, aside, ec);
        if (ec) {
            engine_.log().error("options: " + name + " could not be read, nor kept aside (" + ec.message() +
                                "); it is not written over");
            return false;
        }
        engine_.log().warning("options: " + name + " could not be read" + (read.ok ? "" : " (" + read.why + ")") +
                              "; kept as " + aside.filename().string() + " and written afresh");
    }
    const Settings& s = engine_.settings();
    const auto& overrides = engine_.config().settingOverrides;
    for (const std::string& key : settingKeys()) {
        // A value given on the command line is for this run: the file keeps its own, unless the
        // player changed that option since.
        if (overrides.count(key) && !touched_.count(key)) continue;
        if (s.has(key)) {
            const std::string v = s.getString(key);
            putKey(root, key, &v);
        } else {
            putKey(root, key, nullptr);
        }
    }
    // Never a file the next start would refuse to read.
    const std::string written = root.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
    if (written.size() > Settings::kMaxFileBytes) {
        engine_.log().error("options: cannot write " + name + ": it would be larger than " +
                            PrivateFiles::sizeText(Settings::kMaxFileBytes));
        return false;
    }
    if (const std::string why = PrivateFiles::writeWhole(path, written, ".tmp"); !why.empty()) {
        engine_.log().error("options: cannot write " + name + ": " + why);
        return false;
    }
    return true;
}

void OptionsSystem::reload() {
    Settings& s = engine_.settings();
    for (const std::string& key : settingKeys()) s.erase(key);
    // The player's file and the command line again; the file's mistakes were reported at start.
    Settings fresh;
    Log quiet;
    quiet.setEcho(false);
    const std::vector<std::string> keys = settingKeys();
    fresh.loadFile(file(), quiet, false, &keys);
    for (const auto& [k, v] : engine_.config().settingOverrides) fresh.set(k, v);
    for (const std::string& key : keys)
        if (fresh.has(key)) s.set(key, fresh.getString(key));
    dropDamagedValues();
    bindings_.load(s);
    captureAction_.clear();
    applyAll();
}

}  // namespace lh
