// SPDX-License-Identifier: MIT
// The default controls and their settings form.
#include "engine/input/InputBindings.h"

#include <SDL.h>  // the names of the keys

#include <algorithm>
#include <stdexcept>

#include "engine/core/Input.h"
#include "engine/core/Translations.h"
#include "engine/data/Settings.h"

namespace lh {

namespace {

// Keeps the keys and pad button of each action and converts them to and from settings text.
// kActions, kDefaults and rows_ run in parallel: one index means the same action in all three, so
// a name is looked up in kActions and its index used in rows_. The constructor fills rows_ with
// the defaults, load lays the settings over them and toSettings writes the same form back. A
// change reaches the game's Input only when applyTo is called.
struct Default {
    const char* keys[InputBindings::kKeySlots];
    const char* pad;
};

// The names become part of the settings keys, so renaming one leaves a player's saved binding for
// it unread. A new action needs its defaults at the same position in kDefaults.
const std::vector<BindingAction> kActions = {
    {"accelerate", toTranslate("ACCELERATE")},
    {"reverse", toTranslate("BRAKE / REVERSE")},
    {"left", toTranslate("STEER LEFT")},
    {"right", toTranslate("STEER RIGHT")},
    {"handbrake", toTranslate("HANDBRAKE")},
    {"pause", toTranslate("PAUSE")},
    {"camera", toTranslate("CAMERA")},
    {"recover", toTranslate("RECOVER TRUCK")},
    {"horn", toTranslate("HORN")},
};
// The pad's triggers and stick drive whatever is bound here; its buttons are the rest.
const Default kDefaults[] = {
    {{"Up", "W"}, ""},       {{"Down", "S"}, ""},         {{"Left", "A"}, ""},
    {{"Right", "D"}, ""},    {{"Space", ""}, "GamepadA"}, {{"Escape", ""}, "GamepadStart"},
    {{"C", ""}, "GamepadY"}, {{"R", ""}, "GamepadBack"},  {{"H", ""}, ""},
};
// The count is a literal because kActions is a vector, whose size is not a compile-time constant.
// Raise it together with both tables.
static_assert(std::size(kDefaults) == 9);

const char kSeparator = '|';

}  // namespace

const std::vector<BindingAction>& InputBindings::actions() { return kActions; }

bool InputBindings::isAction(const std::string& name) {
    return std::any_of(kActions.begin(), kActions.end(), [&](const BindingAction& a) { return name == a.name; });
}

std::vector<std::string> InputBindings::settingKeys() {
    std::vector<std::string> out;
    for (const BindingAction& a : kActions) {
        out.push_back(std::string("input.keys.") + a.name);
        out.push_back(std::string("input.pad.") + a.name);
    }
    return out;
}

// Rebuilds every row, so references handed out earlier by keys or pad no longer hold after this or
// after load.
void InputBindings::resetToDefaults() {
    rows_.clear();
    for (const Default& d : kDefaults) {
        Row r;
        for (int i = 0; i < kKeySlots; ++i) r.keys[static_cast<size_t>(i)] = d.keys[i];
        r.pad = d.pad;
        rows_.push_back(r);
    }
}

// Throws on an unknown name, and so do the public methods that go through it; isAction tells
// beforehand.
const InputBindings::Row& InputBindings::row(const std::string& action) const {
    for (size_t i = 0; i < kActions.size(); ++i)
        if (action == kActions[i].name) return rows_[i];
    throw std::invalid_argument("no action \"" + action + "\"");
}

InputBindings::Row& InputBindings::row(const std::string& action) {
    // The cast is allowed because this overload runs only on an object that is not const.
    return const_cast<Row&>(static_cast<const InputBindings&>(*this).row(action));
}

const InputBindings::Keys& InputBindings::keys(const std::string& action) const { return row(action).keys; }
const std::string& InputBindings::pad(const std::string& action) const { return row(action).pad; }

void InputBindings::setKey(const std::string& action, int slot, const std::string& key) {
    // A slot out of range is ignored before the action is looked up, so in that case even an
    // unknown action does not throw.
    if (slot < 0 || slot >= kKeySlots) return;
    Keys& k = row(action).keys;
    // With "Up" and "W" bound, putting "Up" in slot 1 empties slot 0 and leaves one "Up". The
    // other slot is found as 1 - slot, which holds only while kKeySlots is 2.
    k[static_cast<size_t>(slot)] = key;
    // The same key twice in one action is one key.
    if (!key.empty() && k[static_cast<size_t>(1 - slot)] == key) k[static_cast<size_t>(1 - slot)].clear();
}

void InputBindings::setPad(const std::string& action, const std::string& button) { row(action).pad = button; }

std::vector<std::string> InputBindings::conflicts(const std::string& action) const {
    const Row& mine = row(action);
    std::vector<std::string> out;
    for (size_t i = 0; i < kActions.size(); ++i) {
        if (action == kActions[i].name) continue;
        const Row& other = rows_[i];
        // Empty entries must not count as shared, or every two actions with a free slot would
        // clash. An action is listed once, however many bindings it shares.
        bool shared = !mine.pad.empty() && mine.pad == other.pad;
        for (const std::string& k : mine.keys)
            if (!k.empty() && std::find(other.keys.begin(), other.keys.end(), k) != other.keys.end()) shared = true;
        if (shared) out.emplace_back(kActions[i].label);
    }
    return out;
}

std::string InputBindings::keysText(const std::string& action) const {
    std::string out;
    for (const std::string& k : row(action).keys) {
        if (k.empty()) continue;
        if (!out.empty()) out += " / ";
        out += k;
    }
    return out.empty() ? "-" : out;
}

std::string InputBindings::padButtonLabel(const std::string& key) {
    const std::string prefix = "Gamepad";
    // Searching backwards from position 0 tests the start of the string only. "GamepadA" becomes
    // "A button", "GamepadStart" becomes "Start", and a name without the prefix comes back
    // unchanged.
    if (key.rfind(prefix, 0) != 0) return key;
    std::string b = key.substr(prefix.size());
    if (b.size() == 1) return b + " button";
    return b;
}

bool InputBindings::isKeyName(const std::string& name) {
    if (name.empty()) return false;
    // One character is the key that types it, on any layout.
    const auto lead = static_cast<unsigned char>(name[0]);
    // The first byte of a UTF-8 character tells its length. "Ö" starts with 0xC3, which gives 2,
    // its whole size, so it is one character; "Up" gives 1 against a size of 2 and goes on to
    // SDL's table. A byte that cannot start a character gives 0, which matches no name here.
    const std::size_t length = lead < 0x80 ? 1 : lead >= 0xf0 ? 4 : lead >= 0xe0 ? 3 : lead >= 0xc0 ? 2 : 0;
    if (length == name.size()) return true;
    // The others by SDL's table of names, which needs no video to be up.
    return SDL_GetScancodeFromName(name.c_str()) != SDL_SCANCODE_UNKNOWN;
}

bool InputBindings::isPadButton(const std::string& name) {
    static const char* const kButtons[] = {
        "GamepadA",
        "GamepadB",
        "GamepadX",
        "GamepadY",
        "GamepadBack",
        "GamepadGuide",
        "GamepadStart",
        "GamepadLeftStick",
        "GamepadRightStick",
        "GamepadLeftShoulder",
        "GamepadRightShoulder",
        "GamepadDpadUp",
        "GamepadDpadDown",
        "GamepadDpadLeft",
        "GamepadDpadRight",
    };
    for (const char* b : kButtons)
        if (name == b) return true;
    // The buttons SDL has no name for, by number.
    const std::string numbered = "GamepadButton";
    // One or two digits must follow the prefix: "GamepadButton17" passes, while "GamepadButton"
    // alone or with three digits does not.
    return name.size() > numbered.size() && name.size() <= numbered.size() + 2 && name.rfind(numbered, 0) == 0 &&
           name.find_first_not_of("0123456789", numbered.size()) == std::string::npos;
}

std::string InputBindings::padText(const std::string& action) const {
    const std::string& p = row(action).pad;
    return p.empty() ? "-" : padButtonLabel(p);
}

void InputBindings::load(const Settings& settings) {
    // Starting from the defaults gives actions without a setting their usual keys and keeps
    // nothing from an earlier load.
    resetToDefaults();
    for (size_t i = 0; i < kActions.size(); ++i) {
        const std::string keysKey = std::string("input.keys.") + kActions[i].name;
        if (settings.has(keysKey)) {
            const std::string v = settings.getString(keysKey);
            Keys k;
            size_t slot = 0, start = 0;
            // "Up|W" yields "Up" from 0 to 2, then "W" from 3. A lone "Up" leaves the second slot
            // empty rather than at its default, and pieces beyond the two slots are dropped.
            while (slot < k.size() && start <= v.size()) {
                size_t end = v.find(kSeparator, start);
                if (end == std::string::npos) end = v.size();
                k[slot++] = v.substr(start, end - start);
                start = end + 1;
            }
            rows_[i].keys = k;
        }
        const std::string padKey = std::string("input.pad.") + kActions[i].name;
        if (settings.has(padKey)) rows_[i].pad = settings.getString(padKey);
    }
}

std::vector<std::pair<std::string, std::string>> InputBindings::toSettings() const {
    std::vector<std::pair<std::string, std::string>> out;
    for (size_t i = 0; i < kActions.size(); ++i) {
        // The separator is written even when both slots are empty, so an action stripped of its
        // keys is saved as "|" and does not get its defaults back on load.
        out.emplace_back(std::string("input.keys.") + kActions[i].name,
                         rows_[i].keys[0] + kSeparator + rows_[i].keys[1]);
        out.emplace_back(std::string("input.pad.") + kActions[i].name, rows_[i].pad);
    }
    return out;
}

void InputBindings::applyTo(Input& input) const {
    // Drops every earlier entry, including names that are not in kActions.
    input.actionKeys.clear();
    for (size_t i = 0; i < kActions.size(); ++i) {
        // Indexing creates the entry, so an action with nothing bound is present with an empty
        // list. Keys and pad button share that list.
        std::vector<std::string>& keys = input.actionKeys[kActions[i].name];
        for (const std::string& k : rows_[i].keys)
            if (!k.empty()) keys.push_back(k);
        if (!rows_[i].pad.empty()) keys.push_back(rows_[i].pad);
    }
}

}  // namespace lh
