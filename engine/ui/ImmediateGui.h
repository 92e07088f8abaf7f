// SPDX-License-Identifier: MIT
// The immediate-mode GUI pass: every frame, each live component's onGUI runs inside one Dear ImGui
// frame, where it may draw buttons in GUI pixels from the top-left corner. Headless runs call the
// same onGUIs without an ImGui frame: buttons are recorded, not laid out, and the overlays (pure
// drawing) are skipped. Tests and scenarios can queue a press of a button by its label.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Subsystem.h"

struct ImGuiContext;

namespace lh {

class Component;
class Engine;

class ImmediateGui : public Subsystem {
public:
    struct DrawnButton {
        std::string label;
        float x, y, width, height;
    };

    explicit ImmediateGui(Engine& engine);
    ~ImmediateGui() override;

    // Headless: runs the pass itself. With a window the renderer runs it between its backends'
    // NewFrame and RenderDrawData (set drivenByRenderer).
    void draw() override;
    void runPass();
    bool drivenByRenderer = false;
    ImGuiContext* context() const { return context_; }
    // True inside a pass that builds an ImGui frame (never headless): onGUIs draw only then.
    bool framing() const { return framing_; }
    // Drawn after the onGUI calls inside the same ImGui frame (retained UI, advert overlays).
    std::vector<std::function<void()>> overlays;

    // For onGUI: a button at (x, y) of size w × h; true on the frame it is pressed.
    bool button(std::string_view label, float x, float y, float w, float h);

    const std::vector<DrawnButton>& lastPass() const { return lastPass_; }
    void queuePress(std::string label) { queued_.push_back(std::move(label)); }

private:
    void recordPass();

    Engine& engine_;
    bool framing_ = false;
    ImGuiContext* context_ = nullptr;
    std::vector<DrawnButton> thisPass_, lastPass_;
    std::vector<std::string> queued_, pressing_;
    std::vector<Component*> scratch_;
};

// Shorthand for components: the engine's immediate-mode button (false when there is no GUI).
bool guiButton(Component& c, std::string_view label, float x, float y, float w, float h);

}  // namespace lh
