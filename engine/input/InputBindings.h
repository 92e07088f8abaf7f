// SPDX-License-Identifier: MIT
// The player's controls: which keyboard keys and which gamepad button do each action (accelerate,
// steer, pause, change camera, put the truck back on the road, sound the horn…). Two keys and one pad button per
// action; the sticks and triggers always drive. They are kept in the settings as "input.keys.ACTION" ("Up|W") and
// "input.pad.ACTION" ("GamepadA"), and handed to the frame's input as its action keys.
#pragma once

#include <array>
#include <string>
#include <vector>

namespace lh {

class Input;
class Settings;

struct BindingAction {
    const char* name;   // "accelerate": what code and scenes ask the input for
    const char* label;  // "ACCELERATE": what the options and the help show
};

class InputBindings {
public:
    static constexpr int kKeySlots = 2;
    using Keys = std::array<std::string, kKeySlots>;  // "" for an empty slot

    InputBindings() { resetToDefaults(); }

    // Every action, in the order the options list them.
    static const std::vector<BindingAction>& actions();
    static bool isAction(const std::string& name);
    // Settings keys of every action (both forms), for the list of settings a player may set.
    static std::vector<std::string> settingKeys();

    void resetToDefaults();
    const Keys& keys(const std::string& action) const;
    const std::string& pad(const std::string& action) const;
    // A key goes to `slot` of the action; another action keeps it too (the options show the conflict).
    void setKey(const std::string& action, int slot, const std::string& key);
    void setPad(const std::string& action, const std::string& button);
    // Other actions that share a key or the pad button with `action`, by label.
    std::vector<std::string> conflicts(const std::string& action) const;
    // "Up / W", "A button", "-" for nothing bound.
    std::string keysText(const std::string& action) const;
    std::string padText(const std::string& action) const;
    static std::string padButtonLabel(const std::string& key);
    // Whether a keyboard can send a key of that name ("Up", "W", "Left Shift", "Ö"), as the
    // window names the keys it hears.
    static bool isKeyName(const std::string& name);
    // Whether a pad has a button of that name ("GamepadA", "GamepadDpadUp", "GamepadButton17").
    static bool isPadButton(const std::string& name);

    // Reads the settings keys over the defaults; a value naming no key at all ("|") leaves the
    // action with no key.
    void load(const Settings& settings);
    // The settings form of every action: {key, value}.
    std::vector<std::pair<std::string, std::string>> toSettings() const;
    void applyTo(Input& input) const;

private:
    struct Row {
        Keys keys;
        std::string pad;
    };
    const Row& row(const std::string& action) const;
    Row& row(const std::string& action);

    std::vector<Row> rows_;  // in the order of actions()
};

}  // namespace lh
