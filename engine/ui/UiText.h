// SPDX-License-Identifier: MIT
// A line (or lines, split at "\n") of text of the retained UI, drawn inside its rectangle,
// vertically centred, in the player's language; a text too long for its box is wrapped or made
// smaller (UiTextFit). Size is in reference pixels of the canvas.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/data/TypeBuilder.h"
#include "engine/ui/UiFields.h"

namespace lh {

enum class UiTextAlign : int { Left = 0, Center = 1, Right = 2 };
template <> struct EnumNames<UiTextAlign> { static constexpr const char* names[] = {"left", "center", "right"}; };
template <> struct FieldTraits<UiTextAlign> : NamedEnumTraits<UiTextAlign> {};

class UiText : public Component {
public:
    std::string text;
    float size = 32;
    Color color{};
    UiTextAlign align = UiTextAlign::Center;
    bool shadow = true;          // a dark copy under the text, readable over the 3D scene
    bool raycastTarget = false;  // labels let presses through to the button they sit on
    // Shown in the player's language (the text is the English of a catalogue message); off for
    // what is no word (a number, an arrow) or was translated by the code that wrote it.
    bool translate = true;

    static void reflect(TypeBuilder<UiText>& t) {
        t.field("text", &UiText::text)
            .field("size", &UiText::size)
            .field("color", &UiText::color)
            .field("align", &UiText::align)
            .field("shadow", &UiText::shadow)
            .field("raycastTarget", &UiText::raycastTarget)
            .field("translate", &UiText::translate);
    }
};

}  // namespace lh
