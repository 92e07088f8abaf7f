// SPDX-License-Identifier: MIT
// Opening and closing the options screens; the controls help text.
#include "engine/ui/OptionsMenu.h"

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Translations.h"
#include "engine/input/InputBindings.h"
#include "engine/ui/OptionsSystem.h"

namespace lh {

void OptionsMenu::update() {
    // The text is built only while the help is shown, and then on each update, so it follows a
    // rebind or a change of language. alive() comes first, so get() is not reached for a destroyed
    // object.
    if (!help.alive() || !help.get().activeInHierarchy()) return;
    auto* o = engine().subsystem<OptionsSystem>();
    if (!o) return;
    std::string text = helpFor(o->bindings(), engine().translations());
    UiText& t = helpText.get();
    t.translate = false;  // made of translated parts
    if (t.text != text) t.text = std::move(text);
}

// Uses a default-constructed Translations, for callers that have no engine at hand.
std::string OptionsMenu::helpFor(const InputBindings& b) { return helpFor(b, Translations()); }

std::string OptionsMenu::helpFor(const InputBindings& b, const Translations& words) {
    std::string out;
    for (const BindingAction& a : InputBindings::actions()) {
        out += std::string(words.tr(a.label)) + ":  " + b.keysText(a.name);
        // Without a pad button the whole part is left out, so the line ends after the keys instead
        // of in an empty "/  pad".
        if (b.pad(a.name) != "") out += format(words.tr("  /  pad %s"), b.padText(a.name));
        out += "\n";
    }
    out += words.tr("STEER, ACCELERATE, BRAKE:  pad left stick, right and left triggers");
    out += "\n";
    out +=
        words.tr("MENUS:  arrows, Tab, D-pad or stick to move;  Enter, Space or A to press;  Escape or B to go back");
    return out;
}

void OptionsMenu::Open() { options.setActive(true); }

void OptionsMenu::Close() {
    // Cancelled before the panel is hidden, or the capture would stay open behind a closed screen.
    if (auto* o = engine().subsystem<OptionsSystem>(); o && o->capturing()) o->cancelCapture();
    options.setActive(false);
}

void OptionsMenu::OpenBindings() {
    // The two panels trade places here and in CloseBindings(), which must undo both calls for the
    // player to get back to the options.
    bindings.setActive(true);
    options.setActive(false);
}

void OptionsMenu::CloseBindings() {
    // A slot still waiting (the mouse pressed Back) must not take the next key unseen.
    if (auto* o = engine().subsystem<OptionsSystem>()) o->cancelCapture();
    bindings.setActive(false);
    options.setActive(true);
}

// Help leaves the other panels as they are, so closing it has nothing to restore.
void OptionsMenu::OpenHelp() { help.setActive(true); }
void OptionsMenu::CloseHelp() { help.setActive(false); }

void OptionsMenu::ResetBindings() {
    // No text is refreshed here: the binding rows and the help read the bindings again in their
    // own update().
    if (auto* o = engine().subsystem<OptionsSystem>()) o->resetBindings();
}

}  // namespace lh
