// SPDX-License-Identifier: MIT
// The options screens of the menu and of a paused level: the options panel, its controls page
// (key bindings) and the controls help, opened from a button and closed with their back buttons.
// They lie on a canvas of their own above the game's, so the same prefab serves the main menu
// and the pause panel, and whatever they were opened over is there again when they close.
//
//     {"type": "OptionsMenu", "options": "/OptionsUI/Options", "bindings": "/OptionsUI/Bindings",
//      "help": "/OptionsUI/Help", "helpText": "/OptionsUI/Help/Dialog/Text"}
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Refs.h"
#include "engine/data/TypeBuilder.h"
#include "engine/input/InputBindings.h"
#include "engine/ui/UiText.h"

namespace lh {

class Translations;

class OptionsMenu : public Component {
public:
    ObjectRef options, bindings, help;
    ComponentRef<UiText> helpText;

    void update() override;
    void Open();
    void Close();
    void OpenBindings();
    void CloseBindings();
    void OpenHelp();
    void CloseHelp();
    void ResetBindings();

    // The controls as the help shows them, one action a line (in English, or in `words`).
    static std::string helpFor(const InputBindings& b);
    static std::string helpFor(const InputBindings& b, const Translations& words);

    static void reflect(TypeBuilder<OptionsMenu>& t) {
        t.field("options", &OptionsMenu::options)
            .field("bindings", &OptionsMenu::bindings)
            .field("help", &OptionsMenu::help)
            .field("helpText", &OptionsMenu::helpText)
            .op("Open", &OptionsMenu::Open)
            .op("Close", &OptionsMenu::Close)
            .op("OpenBindings", &OptionsMenu::OpenBindings)
            .op("CloseBindings", &OptionsMenu::CloseBindings)
            .op("OpenHelp", &OptionsMenu::OpenHelp)
            .op("CloseHelp", &OptionsMenu::CloseHelp)
            .op("ResetBindings", &OptionsMenu::ResetBindings);
    }
};

}  // namespace lh
