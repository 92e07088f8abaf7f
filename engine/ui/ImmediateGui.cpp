// The immediate-mode GUI pass on Dear ImGui.
#include "engine/ui/ImmediateGui.h"

#include <algorithm>

#include <imgui.h>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Input.h"

namespace lh {

ImmediateGui::ImmediateGui(Engine& engine) : engine_(engine) {
    ImGuiContext* previous = ImGui::GetCurrentContext();
    context_ = ImGui::CreateContext();
    ImGui::SetCurrentContext(context_);
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    if (engine.headless()) {
        // No backend: the font atlas still has to exist for a frame to be built.
        unsigned char* pixels = nullptr;
        int w = 0, h = 0;
        io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
    }
    if (previous) ImGui::SetCurrentContext(previous);
}

ImmediateGui::~ImmediateGui() {
    if (ImGui::GetCurrentContext() == context_) ImGui::SetCurrentContext(nullptr);
    ImGui::DestroyContext(context_);
}

void ImmediateGui::draw() {
    if (!drivenByRenderer) runPass();
}

void ImmediateGui::runPass() {
    ImGui::SetCurrentContext(context_);
    ImGuiIO& io = ImGui::GetIO();
    if (engine_.headless()) {
        io.DisplaySize =
            ImVec2(static_cast<float>(engine_.input().screenWidth), static_cast<float>(engine_.input().screenHeight));
        io.DeltaTime = std::max(engine_.time().unscaledDeltaTime(), 1e-4f);
        ImGui::NewFrame();
    }
    pressing_.swap(queued_);
    queued_.clear();
    thisPass_.clear();
    ImGui::SetNextWindowPos(ImVec2(0, 0));
    ImGui::SetNextWindowSize(io.DisplaySize);
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(0, 0));
    ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0);
    ImGui::Begin("##immediate", nullptr,
                 ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoBackground | ImGuiWindowFlags_NoSavedSettings |
                     ImGuiWindowFlags_NoBringToFrontOnFocus | ImGuiWindowFlags_NoMove);
    engine_.collectLiveComponents(scratch_);
    for (Component* c : scratch_) {
        if (!c->isActiveAndEnabled() || !c->started) continue;
        engine_.guard(c, "onGUI", [&] { c->onGUI(); });
    }
    ImGui::End();
    ImGui::PopStyleVar(2);
    for (auto& o : overlays) o();
    pressing_.clear();
    lastPass_ = thisPass_;
    if (engine_.headless()) { ImGui::Render(); }
}

bool ImmediateGui::button(std::string_view label, float x, float y, float w, float h) {
    thisPass_.push_back({std::string(label), x, y, w, h});
    ImGui::SetCursorPos(ImVec2(x, y));
    std::string id = std::string(label) + "##" + std::to_string(thisPass_.size());
    bool pressed = ImGui::Button(id.c_str(), ImVec2(w, h));
    auto it = std::find(pressing_.begin(), pressing_.end(), std::string(label));
    if (it != pressing_.end()) {
        pressing_.erase(it);
        pressed = true;
    }
    return pressed;
}

bool guiButton(Component& c, std::string_view label, float x, float y, float w, float h) {
    auto* gui = c.engine().subsystem<ImmediateGui>();
    return gui && gui->button(label, x, y, w, h);
}

}  // namespace lh
