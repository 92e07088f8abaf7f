// SPDX-License-Identifier: MIT
// The note's timing on the unscaled clock and its drawing: a dark rounded box with the text,
// centred near the bottom edge, in the largest font the GUI has loaded.
#include "engine/ui/Toast.h"

#include <algorithm>
#include <cfloat>  // FLT_MAX: no wrap limit of its own
#include <utility>

#include <imgui.h>

#include "engine/core/Engine.h"
#include "engine/ui/ImmediateGui.h"

namespace lh {

namespace {
const std::string kNone;
}

Toast::Toast(Engine& engine) : engine_(engine) {
    if (auto* gui = engine.subsystem<ImmediateGui>()) gui->overlays.push_back([this] { paint(); });
}

void Toast::show(std::string text, float seconds) {
    text_ = std::move(text);
    until_ = engine_.time().realNow() + static_cast<double>(std::max(seconds, 0.0f));
}

bool Toast::visible() const { return !text_.empty() && engine_.time().realNow() < until_; }

const std::string& Toast::text() const { return visible() ? text_ : kNone; }

void Toast::paint() {
    if (!visible()) return;
    ImGuiIO& io = ImGui::GetIO();
    ImFont* font = ImGui::GetFont();
    for (ImFont* f : io.Fonts->Fonts)
        if (f->FontSize > font->FontSize) font = f;
    const ImVec2 screen = io.DisplaySize;
    const float size = std::clamp(screen.y * 0.035f, 14.0f, 40.0f);
    const float pad = size * 0.6f;
    const float wrap = screen.x * 0.8f;
    const char* begin = text_.c_str();
    const char* end = begin + text_.size();
    ImVec2 extent = font->CalcTextSizeA(size, FLT_MAX, wrap, begin, end);
    ImVec2 min((screen.x - extent.x) * 0.5f - pad, screen.y * 0.85f - extent.y - pad);
    ImVec2 max(min.x + extent.x + 2 * pad, min.y + extent.y + 2 * pad);
    ImDrawList* list = ImGui::GetForegroundDrawList();
    list->AddRectFilled(min, max, IM_COL32(20, 20, 24, 220), pad);
    list->AddText(font, size, ImVec2(min.x + pad, min.y + pad), IM_COL32(255, 255, 255, 255), begin, end, wrap);
}

}  // namespace lh
