// SPDX-License-Identifier: MIT
// The splash drawn with Dear ImGui over a dark backdrop.
#include "engine/ui/SplashScreen.h"

#include <algorithm>

#include <imgui.h>

#include "engine/core/Engine.h"
#include "engine/ui/ImmediateGui.h"

namespace lh {

// Draws a splash whose loading bar measures elapsed time, not real loading work. The start time is
// stored once, and each GUI pass then derives the bar's fill from the clock, so no per-frame state
// is kept.
void SplashScreen::start() { startedAt_ = time().now(); }

float SplashScreen::progress() const {
    // A zero or negative duration counts as finished, which also keeps the division below from
    // seeing zero. With 7 seconds, 3.5 elapsed gives 0.5.
    if (seconds <= 0) return 1;
    return std::clamp(static_cast<float>((time().now() - startedAt_) / seconds), 0.0f, 1.0f);
}

void SplashScreen::onGUI() {
    auto* gui = engine().subsystem<ImmediateGui>();
    if (!gui || !gui->framing()) return;  // headless: nothing to draw on
    ImGuiIO& io = ImGui::GetIO();
    ImDrawList* dl = ImGui::GetBackgroundDrawList();
    float w = io.DisplaySize.x, h = io.DisplaySize.y;
    // Corner colours run clockwise from the top left, so blue is above and orange below.
    dl->AddRectFilledMultiColor(ImVec2(0, 0), ImVec2(w, h), IM_COL32(24, 40, 64, 255), IM_COL32(24, 40, 64, 255),
                                IM_COL32(196, 104, 40, 255), IM_COL32(196, 104, 40, 255));
    ImFont* font = ImGui::GetFont();
    // Without this-> the new local would be initialised from itself.
    const std::string subtitle(tr(this->subtitle));  // the title is the game's name
    float big = std::max(32.0f, h * 0.12f);
    // Measuring stops at the screen width, so an overlong title starts near the left edge instead
    // of off screen.
    ImVec2 ts = font->CalcTextSizeA(big, w, 0, title.c_str());
    dl->AddText(font, big, ImVec2((w - ts.x) / 2 + 3, h * 0.30f + 3), IM_COL32(0, 0, 0, 140), title.c_str());
    dl->AddText(font, big, ImVec2((w - ts.x) / 2, h * 0.30f), IM_COL32(255, 214, 90, 255), title.c_str());
    float small = std::max(16.0f, h * 0.045f);
    ImVec2 ss = font->CalcTextSizeA(small, w, 0, subtitle.c_str());
    dl->AddText(font, small, ImVec2((w - ss.x) / 2, h * 0.30f + big * 1.1f), IM_COL32(255, 255, 255, 230),
                subtitle.c_str());
    // At a height of 720 the bar is 18 high and starts at 518.4.
    float bw = w * 0.5f, bh = std::max(10.0f, h * 0.025f), bx = (w - bw) / 2, by = h * 0.72f;
    dl->AddRectFilled(ImVec2(bx, by), ImVec2(bx + bw, by + bh), IM_COL32(0, 0, 0, 120), bh / 2);
    dl->AddRectFilled(ImVec2(bx, by), ImVec2(bx + bw * progress(), by + bh), IM_COL32(255, 214, 90, 255), bh / 2);
    // Keeps the characters alive for the pointer used below.
    const std::string shown(tr("Loading..."));
    const char* loading = shown.c_str();
    ImVec2 ls = font->CalcTextSizeA(small * 0.8f, w, 0, loading);
    dl->AddText(font, small * 0.8f, ImVec2((w - ls.x) / 2, by + bh * 1.6f), IM_COL32(255, 255, 255, 200), loading);
}

}  // namespace lh
