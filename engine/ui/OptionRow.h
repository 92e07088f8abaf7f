// SPDX-License-Identifier: MIT
// One line of the options panel: the option's choice shown in a text, and two buttons that step
// to the previous and the next choice.
//
//     {"type": "OptionRow", "option": "audio.master", "value": "/OptionsUI/Options/Volume/Value"}
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Refs.h"
#include "engine/data/TypeBuilder.h"
#include "engine/ui/UiText.h"

namespace lh {

class OptionRow : public Component {
public:
    std::string option;
    ComponentRef<UiText> value;

    // A name that is no option (a slip in the scene) is said once; the row then shows nothing.
    void start() override;
    void update() override;
    void Next();
    void Previous();

    static void reflect(TypeBuilder<OptionRow>& t) {
        t.field("option", &OptionRow::option)
            .field("value", &OptionRow::value)
            .op("Next", &OptionRow::Next)
            .op("Previous", &OptionRow::Previous);
    }
};

}  // namespace lh
