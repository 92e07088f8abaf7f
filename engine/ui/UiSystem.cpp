// SPDX-License-Identifier: MIT
// Pointer handling, drawing and scenario hooks of the retained UI.
#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <filesystem>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Platform.h"
#include "engine/core/ScenarioHooks.h"
#include "engine/ui/ImmediateGui.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"

namespace lh {

namespace {
constexpr int kMouseId = -1;  // the mouse's pointer id, apart from every finger

// The menu keys are the same for every player (the bindings are for driving). Strings made once:
// a menu frame looks them up without allocating.
const std::string kUpKeys[] = {"Up", "GamepadDpadUp", "GamepadStickUp"};
const std::string kDownKeys[] = {"Down", "GamepadDpadDown", "GamepadStickDown"};
const std::string kLeftKeys[] = {"Left", "GamepadDpadLeft", "GamepadStickLeft"};
const std::string kRightKeys[] = {"Right", "GamepadDpadRight", "GamepadStickRight"};
const std::string kTabKeys[] = {"Tab"};
const std::string kPressKeys[] = {"Return", "Keypad Enter", "Space", "GamepadA"};
const std::string kBackKeys[] = {"Escape", "GamepadB"};
const std::string kShiftKeys[] = {"Left Shift", "Right Shift"};

// Whether one of the keys went down this frame; each that did is taken from later readers.
template <size_t N> bool pressed(const Input& in, const std::string (&keys)[N]) {
    for (const std::string& k : keys)
        if (in.keyPressedThisFrame(k)) return true;
    return false;
}

// A key that moves the focus, presses or goes back was pressed this frame.
bool navigationKeyPressed(const Input& in) {
    return pressed(in, kUpKeys) || pressed(in, kDownKeys) || pressed(in, kLeftKeys) || pressed(in, kRightKeys) ||
           pressed(in, kTabKeys) || pressed(in, kPressKeys) || pressed(in, kBackKeys);
}

template <size_t N> bool take(Input& in, const std::string (&keys)[N]) {
    bool any = false;
    for (const std::string& k : keys)
        if (in.keyPressedThisFrame(k)) {
            in.consumeKey(k);
            any = true;
        }
    return any;
}
}  // namespace

UiSystem::UiSystem(Engine& engine) : engine_(engine) {
    painter_.translations = &engine.translations();
    painter_.missingGlyph = [&engine](const char* character, std::string_view text) {
        engine.log().warning(std::string("ui: the font has no glyph for ") + character + " (in \"" + std::string(text) +
                             "\"); it is drawn as a blank");
    };
    if (auto* gui = engine.subsystem<ImmediateGui>()) {
        gui->overlays.push_back([this] { paint(); });
        if (!engine.headless()) loadFont();
    }
    engine.hooks().fill = [](Object& o) -> std::optional<float> {
        auto* img = o.getComponent<UiImage>();
        if (!img) return std::nullopt;
        return img->fillAmount();
    };
    engine.hooks().click = [this](Object& o) { return click(o); };
}

void UiSystem::loadFont() {
    // A large outline font scales down cleanly; ImGui's own bitmap font stays the default for the
    // immediate-mode GUI, so it must be in the atlas first.
    ImGuiContext* previous = ImGui::GetCurrentContext();
    ImGui::SetCurrentContext(engine_.subsystem<ImmediateGui>()->context());
    ImGuiIO& io = ImGui::GetIO();
    if (io.Fonts->Fonts.empty()) io.Fonts->AddFontDefault();
    for (const char* pattern : {"DejaVu Sans:bold", "sans-serif:bold", "sans-serif"}) {
        const std::string path = engine_.platform().findFont(pattern);
        if (path.empty()) continue;
        // Latin text, the stars of the level results and every character the shipped
        // languages use (Polish letters, Cyrillic, dashes and quotes).
        if (glyphRanges_.empty()) UiPainter::glyphRanges(engine_.translations(), glyphRanges_);
        // Drawn at 48 pixels or smaller, it has pixels enough without ImGui's threefold sideways
        // oversampling, which would triple its share of the font atlas (and of the GL texture).
        ImFontConfig config;
        config.OversampleH = 1;
        painter_.font = io.Fonts->AddFontFromFileTTF(path.c_str(), 48.0f, &config, glyphRanges_.Data);
        if (painter_.font) break;
    }
    if (!painter_.font)
        engine_.log().warning("ui: no sans-serif outline font found; menus use the built-in bitmap font");
    ImGui::SetCurrentContext(previous);
}

const UiLayout& UiSystem::layout() {
    const std::optional<ScreenRect> banner = bannerArea ? bannerArea() : std::nullopt;
    layout_.build(engine_, static_cast<float>(engine_.input().screenWidth),
                  static_cast<float>(engine_.input().screenHeight), banner ? &*banner : nullptr);
    return layout_;
}

void UiSystem::beginFrame() {
    // Without a window only touches and the menu keys point at the UI; the layout is only needed
    // to find their buttons (the scenario's `click` presses a button by its object), and while
    // the focus shows, so it never points at a button that has gone.
    if (!engine_.headless() || !engine_.input().touches().empty() || focus_.inUse() ||
        navigationKeyPressed(engine_.input()))
        layout();
    else layout_.clear();
    clicked_.clear();
    down_.clear();
    if (advertOnScreen && advertOnScreen()) {
        // A full-screen advert lies over the game: its close button must not press what is below,
        // and a press that began before it came up does not count.
        presses_.clear();
    } else {
        const auto& touches = engine_.input().touches();
        for (const Touch& t : touches) pointer(t.fingerId, t.position, t.phase);
        if (touches.empty()) mousePointer();
    }
    navigate();

    for (auto& h : held_)
        if (auto* b = h.getIfAlive()) b->setHeld(false);
    held_.clear();
    for (Vec2 p : down_) {
        UiButton* b = layout_.buttonAt(p);
        if (!b || !b->usable()) continue;
        b->setHeld(true);
        held_.emplace_back(b);
    }
    // Handlers may load scenes or hide panels: call them once the pointers are settled.
    std::vector<ComponentRef<UiButton>> clicks;
    clicks.swap(clicked_);
    for (auto& c : clicks)
        if (auto* b = c.getIfAlive(); b && b->usable()) {
            for (auto& listener : clickListeners) listener(*b);
            b->click();
        }
}

void UiSystem::pointer(int id, Vec2 position, TouchPhase phase) {
    auto press = std::find_if(presses_.begin(), presses_.end(), [id](const Press& p) { return p.id == id; });
    switch (phase) {
        case TouchPhase::Began: {
            focus_.hide();  // a finger or the mouse is in charge again
            UiButton* b = layout_.buttonAt(position);
            ComponentRef<UiButton> ref(b && b->usable() ? b : nullptr);
            if (press != presses_.end()) press->button = ref;
            else presses_.push_back({id, ref});
            down_.push_back(position);
            break;
        }
        case TouchPhase::Moved:
        case TouchPhase::Stationary: down_.push_back(position); break;
        case TouchPhase::Ended:
            if (press != presses_.end()) {
                UiButton* began = press->button.getIfAlive();
                if (began && layout_.buttonAt(position) == began) clicked_.emplace_back(began);
                presses_.erase(press);
            }
            break;
        case TouchPhase::Canceled:
            if (press != presses_.end()) presses_.erase(press);
            break;
    }
}

void UiSystem::mousePointer() {
    // In a window without touches the mouse is the pointer, read from the GUI frame that the
    // window has already started for this frame.
    auto* gui = engine_.subsystem<ImmediateGui>();
    if (engine_.headless() || !gui || !gui->drivenByRenderer || !gui->context()) return;
    ImGuiContext* previous = ImGui::GetCurrentContext();
    ImGui::SetCurrentContext(gui->context());
    const ImGuiIO& io = ImGui::GetIO();
    float w = static_cast<float>(engine_.input().screenWidth), h = static_cast<float>(engine_.input().screenHeight);
    if (io.DisplaySize.x > 0 && io.DisplaySize.y > 0 && ImGui::IsMousePosValid()) {
        Vec2 p{io.MousePos.x * w / io.DisplaySize.x, h - io.MousePos.y * h / io.DisplaySize.y};
        if (ImGui::IsMouseClicked(0)) pointer(kMouseId, p, TouchPhase::Began);
        if (ImGui::IsMouseReleased(0)) pointer(kMouseId, p, TouchPhase::Ended);
        else if (ImGui::IsMouseDown(0) && !ImGui::IsMouseClicked(0)) pointer(kMouseId, p, TouchPhase::Stationary);
    }
    ImGui::SetCurrentContext(previous);
}

void UiSystem::navigate() {
    Input& in = engine_.input();
    if (advertOnScreen && advertOnScreen()) {
        // The advert's close button answers Escape, B, Enter and A. The key is left for the game
        // under it (Escape over an advert in a level closes it and pauses), but not for the menus,
        // which the advert covers.
        focus_.clear();
        bool close = false;
        for (const std::string& k : kBackKeys) close = close || in.keyPressedThisFrame(k);
        for (const std::string& k : kPressKeys) close = close || in.keyPressedThisFrame(k);
        if (close && closeAdvert) closeAdvert();
        return;
    }
    if (keysTaken && keysTaken()) return;
    focus_.refresh(layout_);
    if (!focus_.menu()) return;
    const bool shift = in.keyDown(kShiftKeys[0]) || in.keyDown(kShiftKeys[1]);
    if (take(in, kUpKeys)) focus_.move(UiFocus::Move::Up);
    if (take(in, kDownKeys)) focus_.move(UiFocus::Move::Down);
    if (take(in, kLeftKeys)) focus_.move(UiFocus::Move::Left);
    if (take(in, kRightKeys)) focus_.move(UiFocus::Move::Right);
    if (take(in, kTabKeys)) focus_.move(shift ? UiFocus::Move::Previous : UiFocus::Move::Next);
    if (take(in, kPressKeys)) {
        if (UiButton* b = focus_.focused()) {
            focus_.show();
            clicked_.emplace_back(b);
        }
    }
    // Back only when this menu has a back button a finger could press; otherwise the key stays
    // for whatever else listens to it (a finished level's panel leaves Escape alone).
    if (UiButton* b = focus_.back(); b && take(in, kBackKeys)) clicked_.emplace_back(b);
}

void UiSystem::relaunch() {
    focus_.clear();
    presses_.clear();
    held_.clear();
    clicked_.clear();
    down_.clear();
}

void UiSystem::paint() {
    float w = static_cast<float>(engine_.input().screenWidth), h = static_cast<float>(engine_.input().screenHeight);
    // Laid out again: this frame's handlers and sequences may have shown or hidden panels.
    layout();
    // The focus as it stands after this frame's handlers (a panel may have switched).
    if (!(advertOnScreen && advertOnScreen())) focus_.refresh(layout_);
    painter_.paint(layout_, *ImGui::GetBackgroundDrawList(), w, h, ImGui::GetIO().DisplaySize,
                   focus_.shown() ? focus_.focused() : nullptr);
}

std::optional<std::string> UiSystem::click(Object& o) {
    auto* b = o.getComponent<UiButton>();
    if (!b) return "has no button";
    if (!o.activeInHierarchy()) return "not active in the hierarchy";
    if (!b->enabled()) return "its button is disabled";
    if (!b->interactable) return "its button is not interactable";
    b->click();
    return std::nullopt;
}

}  // namespace lh
