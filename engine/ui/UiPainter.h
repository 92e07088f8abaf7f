// Draws a laid-out retained UI into a Dear ImGui draw list: images (colour, texture, fill),
// button feedback (darker while held, faded when not interactable) and text.
#pragma once

#include <functional>

#include <imgui.h>

namespace lh {

struct Texture;
class UiLayout;

class UiPainter {
public:
    // Gives the window's texture for an asset; until one is set (or when it returns 0) a textured
    // image is drawn in its colour, tinted by the paint colour of "gen:paint:#rrggbb" textures.
    std::function<ImTextureID(const Texture&)> textureResolver;
    ImFont* font = nullptr;  // nullptr: ImGui's current font

    // Screen pixels (bottom-left origin) map onto `displaySize` (ImGui's top-left coordinates).
    void paint(const UiLayout& layout, ImDrawList& list, float screenWidth, float screenHeight,
               ImVec2 displaySize) const;
};

}  // namespace lh
