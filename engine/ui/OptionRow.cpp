// SPDX-License-Identifier: MIT
// Stepping an option and showing its choice.
#include "engine/ui/OptionRow.h"

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/ui/OptionsSystem.h"

namespace lh {

void OptionRow::start() {
    if (!OptionsSystem::find(option))
        engine().log().error("OptionRow " + object().path() + ": no option \"" + option + "\"");
}

void OptionRow::update() {
    auto* options = engine().subsystem<OptionsSystem>();
    // start() only reports an unknown name, so the lookup is repeated here to leave the text
    // alone.
    if (!options || !OptionsSystem::find(option)) return;
    // Read anew on each update, so a change made outside this row shows too.
    std::string shown = options->shown(option);
    UiText& t = value.get();
    if (t.text != shown) t.text = std::move(shown);
}

void OptionRow::Next() {
    // Only the option changes here; the text follows at the next update().
    if (auto* options = engine().subsystem<OptionsSystem>()) options->step(option, 1);
}

void OptionRow::Previous() {
    if (auto* options = engine().subsystem<OptionsSystem>()) options->step(option, -1);
}

}  // namespace lh
