// SPDX-License-Identifier: MIT
// Draws a laid-out retained UI into a Dear ImGui draw list: images (colour, texture, fill),
// button feedback (darker while held, faded when not interactable, a ring round the keyboard's
// focus) and text.
#pragma once

#include <functional>

#include <imgui.h>

namespace lh {

struct Texture;
class UiButton;
class UiLayout;

class UiPainter {
public:
    // Gives the window's texture for an asset; until one is set (or when it returns 0) a textured
    // image is drawn in its colour, tinted by the paint colour of "gen:paint:#rrggbb" textures.
    std::function<ImTextureID(const Texture&)> textureResolver;
    ImFont* font = nullptr;  // nullptr: ImGui's current font
    float textScale = 1;     // the player's text size

    // Screen pixels (bottom-left origin) map onto `displaySize` (ImGui's top-left coordinates).
    // `focused` gets the keyboard focus's ring.
    void paint(const UiLayout& layout, ImDrawList& list, float screenWidth, float screenHeight, ImVec2 displaySize,
               const UiButton* focused = nullptr) const;
};

}  // namespace lh
