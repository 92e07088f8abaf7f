// SPDX-License-Identifier: MIT
// The retained UI: each frame it follows the pointers (touches; in a window also the mouse) over
// the laid-out UI objects, tells buttons whether they are held, clicks the top-most button under
// a press that began and ended on it, and draws every active UI object in the immediate-mode GUI
// frame. The keyboard and a gamepad work the top-most menu through UiFocus (arrows, Tab, D-pad
// and stick move, Enter, Space and A press, Escape and B go back). While a full-screen advert is
// up the pointers are the advert's, and Escape, B, Enter or A close it as its X does. It serves
// the scenario hooks `click` and `fill`.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <imgui.h>

#include "engine/core/Input.h"
#include "engine/core/Math.h"
#include "engine/core/Refs.h"
#include "engine/core/Subsystem.h"
#include "engine/ui/UiFocus.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiPainter.h"

namespace lh {

class Engine;
struct Texture;
class UiButton;

class UiSystem : public Subsystem {
public:
    // Needs the ImmediateGui subsystem installed first: the UI draws in its frame.
    explicit UiSystem(Engine& engine);

    void beginFrame() override;
    void relaunch() override;

    // The window's texture for an asset (set by the renderer); see UiPainter.
    std::function<ImTextureID(const Texture&)>& textureResolver() { return painter_.textureResolver; }

    // Called with each button a pointer clicks, just before its bindings run (interface sounds).
    std::vector<std::function<void(UiButton&)>> clickListeners;
    // True while a full-screen advert covers the game (set by the runtime, which knows the ads).
    std::function<bool()> advertOnScreen;
    // Closes the full-screen advert as its close button would (set by the runtime).
    std::function<void()> closeAdvert;
    // True while another part takes every key (the options waiting for a key to bind).
    std::function<bool()> keysTaken;
    // The area a banner covers now, in screen pixels from the bottom-left (set by the runtime);
    // canvases lay their interface out around it.
    std::function<std::optional<ScreenRect>()> bannerArea;

    // The keyboard and gamepad focus (tests, the options' help, the scenario expression `focus`).
    const UiFocus& focus() const { return focus_; }
    // Text sizes are multiplied by this (the player's text-size option).
    void setTextScale(float s) { painter_.textScale = s; }

    // Lays the UI out now for the current screen size (tests, and the hooks).
    const UiLayout& layout();
    // The press of a scenario's `click`: an error text when the object cannot be pressed.
    std::optional<std::string> click(Object& o);

private:
    struct Press {
        int id;
        ComponentRef<UiButton> button;  // where the press began; empty when it began elsewhere
    };
    // One pointer event of this frame, as a touch or the mouse delivers it.
    void pointer(int id, Vec2 position, TouchPhase phase);
    void mousePointer();
    // The keys of this frame on the top-most menu; presses join this frame's clicks.
    void navigate();
    void loadFont();
    // Paints the UI into the GUI frame; an overlay of the immediate-mode pass (never a subsystem
    // draw of its own, which would paint it a second time under itself).
    void paint();

    Engine& engine_;
    UiLayout layout_;
    UiPainter painter_;
    ImVector<ImWchar> glyphRanges_;  // the font atlas's characters, kept while it lives
    UiFocus focus_;
    std::vector<Press> presses_;
    std::vector<Vec2> down_;                       // pointers down this frame
    std::vector<ComponentRef<UiButton>> held_;     // buttons marked held last frame
    std::vector<ComponentRef<UiButton>> clicked_;  // clicks of this frame, called after the walk
};

}  // namespace lh
