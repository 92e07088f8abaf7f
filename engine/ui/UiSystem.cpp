// Pointer handling, drawing and scenario hooks of the retained UI.
#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <filesystem>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/ScenarioHooks.h"
#include "engine/ui/ImmediateGui.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"

namespace lh {

namespace {
constexpr int kMouseId = -1;  // the mouse's pointer id, apart from every finger
}

UiSystem::UiSystem(Engine& engine) : engine_(engine) {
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
    for (const char* path :
         {"/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf", "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"}) {
        std::error_code ec;
        if (!std::filesystem::exists(path, ec)) continue;
        painter_.font = io.Fonts->AddFontFromFileTTF(path, 48.0f);
        if (painter_.font) break;
    }
    if (!painter_.font) engine_.log().warning("ui: no DejaVu Sans font found; menus use the built-in bitmap font");
    ImGui::SetCurrentContext(previous);
}

const UiLayout& UiSystem::layout() {
    layout_.build(engine_, static_cast<float>(engine_.input().screenWidth),
                  static_cast<float>(engine_.input().screenHeight));
    return layout_;
}

void UiSystem::beginFrame() {
    // Without a window only touches point at the UI; the layout is only needed to find their
    // buttons (the scenario's `click` presses a button by its object).
    if (!engine_.headless() || !engine_.input().touches().empty()) layout();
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

void UiSystem::relaunch() {
    presses_.clear();
    held_.clear();
    clicked_.clear();
    down_.clear();
}

void UiSystem::paint() {
    float w = static_cast<float>(engine_.input().screenWidth), h = static_cast<float>(engine_.input().screenHeight);
    // Laid out again: this frame's handlers and sequences may have shown or hidden panels.
    layout_.build(engine_, w, h);
    painter_.paint(layout_, *ImGui::GetBackgroundDrawList(), w, h, ImGui::GetIO().DisplaySize);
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
