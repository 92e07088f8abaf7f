// SPDX-License-Identifier: MIT
// Showing an action's bindings and starting a rebind.
#include "engine/ui/BindingRow.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Translations.h"
#include "engine/ui/OptionsSystem.h"

namespace lh {

namespace {
// Writes only on a difference, so a row that is updated every frame leaves an unchanged text
// alone.
void show(const ComponentRef<UiText>& ref, const std::string& text) {
    UiText& t = ref.get();
    if (t.text != text) t.text = text;
}
}  // namespace

void BindingRow::start() {
    if (!InputBindings::isAction(action))
        engine().log().error("BindingRow " + object().path() + ": no action \"" + action + "\"");
}

// Polls the bindings and the capture state on each update, so a finished capture or a reset shows
// up here without anyone notifying the row.
void BindingRow::update() {
    auto* options = engine().subsystem<OptionsSystem>();
    if (!options) return;
    if (!InputBindings::isAction(action)) return;
    const InputBindings& b = options->bindings();
    // OptionsSystem holds the capture state, not the row, so the action is compared to keep the
    // prompt off the rows of other actions.
    const bool waiting = options->capturing() && options->captureAction() == action;
    auto slotText = [&](int slot) {
        if (waiting && !options->capturePad() && options->captureSlot() == slot)
            return std::string(toTranslate("PRESS A KEY"));
        // The cast slot, 0 or 1, indexes the action's keys, so keys() must hold both entries even
        // when one is unbound; an empty entry shows as "-".
        const std::string& k = b.keys(action)[static_cast<size_t>(slot)];
        return k.empty() ? std::string("-") : k;
    };
    show(key1, slotText(0));
    show(key2, slotText(1));
    show(pad, waiting && options->capturePad() ? std::string(toTranslate("PRESS A BUTTON")) : b.padText(action));
    // The other actions on the same key, each in the player's language.
    std::string others;
    // The separator goes in only once something is there: conflicts A and B give "A, B", and the
    // note becomes "ALSO A, B".
    for (const std::string& other : b.conflicts(action))
        others += (others.empty() ? "" : ", ") + std::string(tr(other));
    std::string note = others.empty() ? std::string() : format(tr("ALSO %s"), others);
    // The note is already built from translated pieces, so the text must not translate the result
    // again.
    if (conflict->translate) conflict->translate = false;
    show(conflict, note);
}

void BindingRow::RebindKey1() {
    if (auto* options = engine().subsystem<OptionsSystem>()) options->beginCapture(action, false, 0);
}
void BindingRow::RebindKey2() {
    if (auto* options = engine().subsystem<OptionsSystem>()) options->beginCapture(action, false, 1);
}
// The true asks for a pad button; the slot is passed as 0, and update() ignores it while a pad
// capture runs.
void BindingRow::RebindPad() {
    if (auto* options = engine().subsystem<OptionsSystem>()) options->beginCapture(action, true, 0);
}

}  // namespace lh
