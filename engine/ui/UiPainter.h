// SPDX-License-Identifier: MIT
// Draws a laid-out retained UI into a Dear ImGui draw list: images (colour, texture, fill),
// button feedback (darker while held, faded when not interactable, a ring round the keyboard's
// focus) and text.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include <imgui.h>

#include "engine/ui/UiTextFit.h"

namespace lh {

struct Texture;
class UiButton;
class UiLayout;
class UiText;
class Translations;
struct UiNode;

class UiPainter {
public:
    // Gives the window's texture for an asset; until one is set (or when it returns 0) a textured
    // image is drawn in its colour, tinted by the paint colour of "gen:paint:#rrggbb" textures.
    std::function<ImTextureID(const Texture&)> textureResolver;
    ImFont* font = nullptr;  // nullptr: ImGui's current font
    float textScale = 1;     // the player's text size
    // The language texts are shown in; nullptr: as they are written.
    const Translations* translations = nullptr;
    // Told once per character the font lacks (its "U+0141" and a text it is in).
    std::function<void(const char* character, std::string_view text)> missingGlyph;

    // A text as it is shown: translated, unless it says it is not to be.
    std::string_view shownText(const UiText& t) const;
    // The part of a node's rectangle (ImGui's coordinates) its text is fitted into at `size` pixels.
    struct Box {
        float x0, y0, x1, y1;
    };
    static Box textBox(const UiNode& n, ImVec2 topLeft, ImVec2 bottomRight, float size);
    // The characters the UI's font is built with: Latin-1, the stars of the level results and
    // every character of the shipped languages' catalogues.
    static void glyphRanges(const Translations& translations, ImVector<ImWchar>& out);
    // Logs the characters of `text` the font has no glyph for (once each); sets the font's
    // stand-in for them to a blank.
    void checkGlyphs(ImFont& font, std::string_view text) const;

    // Screen pixels (bottom-left origin) map onto `displaySize` (ImGui's top-left coordinates).
    // `focused` gets the keyboard focus's ring.
    void paint(const UiLayout& layout, ImDrawList& list, float screenWidth, float screenHeight, ImVec2 displaySize,
               const UiButton* focused = nullptr) const;

    // The lines of the text being drawn (kept from text to text: drawing allocates nothing).
    mutable std::vector<UiTextFit::Line> scratchLines;

private:
    mutable std::unordered_set<char32_t> missing_;  // characters already reported
};

}  // namespace lh
