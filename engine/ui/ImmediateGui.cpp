// SPDX-License-Identifier: MIT
// The immediate-mode GUI pass on Dear ImGui.
#include "engine/ui/ImmediateGui.h"

#include <algorithm>

#include <imgui.h>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Input.h"

namespace lh {

ImmediateGui::ImmediateGui(Engine& engine) : engine_(engine) {
    // CreateContext makes the new context current only when there was none. It is therefore
    // selected by hand, so that GetIO reaches this one, and the previous context is put back at
    // the end.
    ImGuiContext* previous = ImGui::GetCurrentContext();
    context_ = ImGui::CreateContext();
    ImGui::SetCurrentContext(context_);
    ImGuiIO& io = ImGui::GetIO();
    // Null names keep ImGui from writing its settings and log files into the working directory.
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    if (previous) ImGui::SetCurrentContext(previous);
}

ImmediateGui::~ImmediateGui() {
    if (ImGui::GetCurrentContext() == context_) ImGui::SetCurrentContext(nullptr);
    ImGui::DestroyContext(context_);
}

void ImmediateGui::draw() {
    // When the renderer drives the pass, a second one from here would run each onGUI twice and use
    // up queued presses.
    if (!drivenByRenderer) runPass();
}

void ImmediateGui::runPass() {
    if (engine_.headless()) {
        recordPass();
        return;
    }
    // With a window, ImGui's NewFrame must already have been called on this context, since Begin
    // needs an open frame.
    ImGui::SetCurrentContext(context_);
    ImGuiIO& io = ImGui::GetIO();
    framing_ = true;
    // A press queued during the pass lands in queued_ and waits for the next one.
    pressing_.swap(queued_);
    queued_.clear();
    thisPass_.clear();
    ImGui::SetNextWindowPos(ImVec2(0, 0));
    ImGui::SetNextWindowSize(io.DisplaySize);
    // Without padding or border, a button's x and y count from the corner of the display.
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(0, 0));
    ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0);
    ImGui::Begin("##immediate", nullptr,
                 ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoBackground | ImGuiWindowFlags_NoSavedSettings |
                     ImGuiWindowFlags_NoBringToFrontOnFocus | ImGuiWindowFlags_NoMove);
    engine_.collectLiveComponents(scratch_, Component::kOnGui);
    for (Component* c : scratch_) {
        // Checked at each component's turn, because an earlier onGUI in this pass may have
        // disabled it.
        if (!c->isActiveAndEnabled() || !c->started) continue;
        engine_.guard(c, "onGUI", [&] { c->onGUI(); });
    }
    ImGui::End();
    ImGui::PopStyleVar(2);
    // Runs after End and PopStyleVar, so overlays open their own windows with the normal style.
    for (auto& o : overlays) o();
    framing_ = false;
    // A press whose label no button drew is dropped here rather than kept for a later pass.
    pressing_.clear();
    // Swapped in only at the end, so lastPass() gives a whole pass, even to an onGUI that reads it
    // midway.
    lastPass_.swap(thisPass_);
}

void ImmediateGui::recordPass() {
    // Nothing is drawn without a window, so no ImGui frame is built: the onGUI calls only record
    // their buttons (what scenarios read) and take the presses queued for them.
    pressing_.swap(queued_);
    queued_.clear();
    thisPass_.clear();
    engine_.collectLiveComponents(scratch_, Component::kOnGui);
    for (Component* c : scratch_) {
        if (!c->isActiveAndEnabled() || !c->started) continue;
        engine_.guard(c, "onGUI", [&] { c->onGUI(); });
    }
    pressing_.clear();
    lastPass_.swap(thisPass_);
}

bool ImmediateGui::button(std::string_view label, float x, float y, float w, float h) {
    thisPass_.push_back({std::string(label), x, y, w, h});
    bool pressed = false;
    if (framing_) {
        ImGui::SetCursorPos(ImVec2(x, y));
        // ImGui tells buttons apart by this string and hides what follows "##". The count, which
        // includes this button, separates equal labels: two "OK" buttons drawn first become
        // "OK##1" and "OK##2".
        std::string id = std::string(label) + "##" + std::to_string(thisPass_.size());
        pressed = ImGui::Button(id.c_str(), ImVec2(w, h));
    }
    // One queued press serves one button, the first drawn with that label; two equal presses reach
    // two such buttons.
    auto it = std::find(pressing_.begin(), pressing_.end(), label);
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
