// SPDX-License-Identifier: MIT
// The player's options: volume (master, music, effects), window, frame pacing, render quality, text size, running in
// the background and the controls. Each option is a setting ("audio.master", "window.fullscreen"…) with a list of
// choices; a change applies at once (the volume, the text size and the bindings here, the window and the renderer
// through `changed`) and is written to the player's settings.json in the config folder: to a temporary file first, then
// renamed over the old one, so a crash mid-write never leaves half a file. The next start reads them back with the
// other settings; a damaged file is reported on one line and every option starts at its default, and so is a damaged
// value (a volume that is no number from 0 to 1): one line, and that option's default.
//
// It also waits for the key or pad button to bind while the options' controls page asks for one.
#pragma once

#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Subsystem.h"
#include "engine/input/InputBindings.h"

namespace lh {

class Engine;

struct OptionInfo {
    std::string key;                  // the setting
    std::string label;                // "VOLUME"
    std::vector<std::string> values;  // the choices as stored; "" leaves the setting unset
    std::vector<std::string> names;   // the choices as shown
    std::string fallback;             // the choice while the setting is unset
};

class OptionsSystem : public Subsystem {
public:
    explicit OptionsSystem(Engine& engine);

    // Takes the key or button being waited for (before the menus see it).
    void beginFrame() override;

    // Every option with choices, in the order the options panel lists them.
    static const std::vector<OptionInfo>& table();
    static const OptionInfo* find(const std::string& key);
    // Every setting the options write (the choices, the window's place, the bindings, the pad
    // database), for the list of keys a player's settings file may hold.
    static std::vector<std::string> settingKeys();

    // The choice in force ("0.8"), and as shown ("80%"); "" and "?" for no such option.
    std::string value(const std::string& key) const;
    std::string shown(const std::string& key) const;
    // The next (+1) or previous (-1) choice; the list does not wrap, toggles do.
    void step(const std::string& key, int direction);
    // Sets any option setting (the window's own size and place too), applies it and saves.
    void set(const std::string& key, const std::string& value);

    const InputBindings& bindings() const { return bindings_; }
    void resetBindings();
    // Waits for the next key (pad = false, into `slot`) or pad button to bind to `action`;
    // Escape or the pad's B gives up.
    void beginCapture(const std::string& action, bool pad, int slot);
    void cancelCapture() { captureAction_.clear(); }
    bool capturing() const { return !captureAction_.empty(); }
    const std::string& captureAction() const { return captureAction_; }
    bool capturePad() const { return capturePad_; }
    int captureSlot() const { return captureSlot_; }

    // Writes every option to the player's settings file; false (with one log line) on failure.
    bool save();
    // Reads the options from the settings files again, as a new process start does, and applies them.
    void reload();
    // Applies every option the engine itself owns (volume, text size, bindings).
    void applyAll();
    std::filesystem::path file() const;

    // Called with the setting that changed (the window, the renderer and the pad listen).
    std::vector<std::function<void(const std::string& key)>> changed;

private:
    void apply(const std::string& key);
    // Drops every option value that cannot be one (one warning line each), so its default holds.
    void dropDamagedValues();
    void storeBindings();
    void notify(const std::string& key);

    Engine& engine_;
    InputBindings bindings_;
    std::set<std::string> touched_;  // options the player changed in this run
    std::string captureAction_;
    bool capturePad_ = false;
    int captureSlot_ = 0;
};

}  // namespace lh
