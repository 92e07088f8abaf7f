// SPDX-License-Identifier: MIT
// Opening and closing the options screens; the controls help text.
#include "engine/ui/OptionsMenu.h"

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/input/InputBindings.h"
#include "engine/ui/OptionsSystem.h"

namespace lh {

void OptionsMenu::update() {
    if (!help.alive() || !help.get().activeInHierarchy()) return;
    auto* o = engine().subsystem<OptionsSystem>();
    if (!o) return;
    std::string text = helpFor(o->bindings());
    UiText& t = helpText.get();
    if (t.text != text) t.text = std::move(text);
}

std::string OptionsMenu::helpFor(const InputBindings& b) {
    std::string out;
    for (const BindingAction& a : InputBindings::actions()) {
        out += std::string(a.label) + ":  " + b.keysText(a.name);
        if (b.pad(a.name) != "") out += "  /  pad " + b.padText(a.name);
        out += "\n";
    }
    out += "STEER, ACCELERATE, BRAKE:  pad left stick, right and left triggers\n";
    out += "MENUS:  arrows, Tab, D-pad or stick to move;  Enter, Space or A to press;  Escape or B to go back";
    return out;
}

void OptionsMenu::Open() { options.setActive(true); }

void OptionsMenu::Close() {
    if (auto* o = engine().subsystem<OptionsSystem>(); o && o->capturing()) o->cancelCapture();
    options.setActive(false);
}

void OptionsMenu::OpenBindings() {
    bindings.setActive(true);
    options.setActive(false);
}

void OptionsMenu::CloseBindings() {
    // A slot still waiting (the mouse pressed Back) must not take the next key unseen.
    if (auto* o = engine().subsystem<OptionsSystem>()) o->cancelCapture();
    bindings.setActive(false);
    options.setActive(true);
}

void OptionsMenu::OpenHelp() { help.setActive(true); }
void OptionsMenu::CloseHelp() { help.setActive(false); }

void OptionsMenu::ResetBindings() {
    if (auto* o = engine().subsystem<OptionsSystem>()) o->resetBindings();
}

}  // namespace lh
