// SPDX-License-Identifier: MIT
// House-style advert pictures through Dear ImGui.
#include "engine/window/AdOverlay.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <imgui.h>

#include "engine/ads/AdsSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Translations.h"

namespace lh {

namespace {

struct Creative {
    ImU32 top, bottom, accent;
    const char* headline;
    const char* line;
};

// A few made-up products, picked by ad unit so one unit keeps showing the same advert.
const Creative kCreatives[] = {
    {IM_COL32(26, 92, 170, 255), IM_COL32(12, 40, 92, 255), IM_COL32(255, 196, 40, 255), toTranslate("ROADSIDE DINER"),
     toTranslate("Hot coffee for long hauls")},
    {IM_COL32(196, 60, 40, 255), IM_COL32(110, 24, 20, 255), IM_COL32(255, 236, 200, 255), toTranslate("TOUGH TYRES"),
     toTranslate("Grip on every road")},
    {IM_COL32(40, 140, 80, 255), IM_COL32(14, 70, 40, 255), IM_COL32(230, 255, 200, 255), toTranslate("FARM FRESH"),
     toTranslate("Fruit delivered daily")},
};

const Creative& creativeFor(const std::string& unit) {
    std::size_t h = 0;
    for (char c : unit) h = h * 31 + static_cast<unsigned char>(c);
    return kCreatives[h % (sizeof(kCreatives) / sizeof(kCreatives[0]))];
}

// The words of the simulated adverts are in the player's language, as a real network's would be.
void centredText(const Translations& words, ImDrawList& dl, ImFont* font, float size, ImVec2 centre, ImU32 col,
                 const char* english) {
    const std::string text(words.tr(english));
    const ImVec2 ts = font->CalcTextSizeA(size, FLT_MAX, 0, text.c_str());
    dl.AddText(font, size, ImVec2(centre.x - ts.x / 2, centre.y - ts.y / 2), col, text.c_str());
}

// The largest font the GUI has (the menus' outline font, which holds every language's letters).
ImFont* wordsFont() {
    ImFont* font = ImGui::GetFont();
    for (ImFont* f : ImGui::GetIO().Fonts->Fonts)
        if (f->FontSize > font->FontSize) font = f;
    return font;
}

void drawBanner(const Translations& words, ImDrawList& dl, ImVec2 p0, ImVec2 p1, const Creative& c) {
    ImFont* font = wordsFont();
    const float h = p1.y - p0.y;
    dl.AddRectFilledMultiColor(p0, p1, c.top, c.top, c.bottom, c.bottom);
    dl.AddRect(p0, p1, IM_COL32(255, 255, 255, 90), 0, 0, std::max(1.0f, h / 40));
    // The "Ad" badge a banner carries in its corner.
    const float badge = h * 0.3f;
    // As wide as its word in the player's language.
    const std::string adWord(words.tr(toTranslate("Ad")));
    const float badgeWidth =
        std::max(badge * 1.3f, font->CalcTextSizeA(badge * 0.8f, FLT_MAX, 0, adWord.c_str()).x + badge * 0.5f);
    dl.AddRectFilled(p0, ImVec2(p0.x + badgeWidth, p0.y + badge), IM_COL32(250, 200, 30, 255));
    centredText(words, dl, font, badge * 0.8f, ImVec2(p0.x + badgeWidth / 2, p0.y + badge / 2),
                IM_COL32(20, 20, 20, 255), toTranslate("Ad"));
    const float w = p1.x - p0.x;
    centredText(words, dl, font, h * 0.36f, ImVec2(p0.x + w * 0.42f, p0.y + h * 0.36f), c.accent, c.headline);
    centredText(words, dl, font, h * 0.24f, ImVec2(p0.x + w * 0.42f, p0.y + h * 0.72f), IM_COL32(255, 255, 255, 230),
                c.line);
    // A call-to-action button on the right.
    const ImVec2 b0(p0.x + w * 0.76f, p0.y + h * 0.22f), b1(p1.x - w * 0.03f, p1.y - h * 0.22f);
    dl.AddRectFilled(b0, b1, c.accent, h * 0.12f);
    centredText(words, dl, font, h * 0.26f, ImVec2((b0.x + b1.x) / 2, (b0.y + b1.y) / 2), c.bottom,
                toTranslate("OPEN"));
}

}  // namespace

AdOverlay::Rect AdOverlay::closeButton(float w, float h) {
    const float s = pointScale(w, h), size = 34 * s, margin = 12 * s;
    return {w - size - margin, margin, w - margin, margin + size};
}

AdOverlay::Rect AdOverlay::installButton(float w, float h) {
    const float s = pointScale(w, h);
    return {w / 2 - 90 * s, h * 0.78f, w / 2 + 90 * s, h * 0.78f + 44 * s};
}

bool AdOverlay::pointerReleased(float x, float y, float w, float h) {
    auto* ads = engine_.subsystem<AdsSystem>();
    if (!ads || !interstitialShown()) return false;
    const bool first = ads->mobileAds().interstitialOnScreen() != nullptr;
    if (closeButton(w, h).contains(x, y)) {
        if (first) ads->mobileAds().closeInterstitial();
        else ads->net2().closeInterstitial();
    } else if (installButton(w, h).contains(x, y) && !first) {
        ads->net2().clickInterstitial();  // the second network counts a press on its advert
    }
    return true;
}

float AdOverlay::pointScale(float screenWidth, float screenHeight) {
    return ads::BannerView::pointScale(screenWidth, screenHeight);
}

bool AdOverlay::interstitialShown() const {
    auto* ads = engine_.subsystem<AdsSystem>();
    return ads && (ads->mobileAds().interstitialOnScreen() || ads->net2().interstitialOnScreen());
}

void AdOverlay::draw() {
    auto* ads = engine_.subsystem<AdsSystem>();
    if (!ads) return;
    const ImVec2 display = ImGui::GetIO().DisplaySize;
    if (display.x <= 0 || display.y <= 0) return;
    const float s = pointScale(display.x, display.y);
    // Banners go over the game's own interface (drawn before them in the same list) and under
    // an interstitial, which is a window of its own.
    ImDrawList& banners = *ImGui::GetBackgroundDrawList();

    for (const auto& banner : ads->mobileAds().bannerViews()) {
        if (!banner || !banner->isVisible()) continue;
        // Laid out in SDK points on the scaled-down screen, then drawn in pixels.
        const auto f = banner->frameOn(static_cast<int>(display.x / s), static_cast<int>(display.y / s));
        const ImVec2 p0(static_cast<float>(f.x) * s, static_cast<float>(f.y) * s);
        const ImVec2 p1(p0.x + static_cast<float>(f.width) * s, p0.y + static_cast<float>(f.height) * s);
        drawBanner(engine_.translations(), banners, p0, p1, creativeFor(banner->unitId()));
    }

    std::string unit;
    bool second = false;
    if (auto shown = ads->mobileAds().interstitialOnScreen()) {
        unit = shown->unitId();
    } else if (const auto& net2 = ads->net2().interstitialOnScreen()) {
        unit = *net2;
        second = true;
    } else {
        return;
    }

    // A window of its own over everything, so the mouse belongs to the advert.
    ImGui::SetNextWindowPos(ImVec2(0, 0));
    ImGui::SetNextWindowSize(display);
    ImGui::SetNextWindowFocus();
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(0, 0));
    ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0);
    ImGui::PushStyleVar(ImGuiStyleVar_WindowRounding, 0);
    ImGui::Begin("##interstitial", nullptr,
                 ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoBackground | ImGuiWindowFlags_NoSavedSettings |
                     ImGuiWindowFlags_NoMove);
    ImDrawList& dl = *ImGui::GetWindowDrawList();
    const Translations& words = engine_.translations();
    const Creative& c = creativeFor(unit + (second ? "#2" : ""));
    ImFont* font = wordsFont();
    dl.AddRectFilledMultiColor(ImVec2(0, 0), display, c.top, c.top, c.bottom, c.bottom);
    // A big sun-like disc and stripes: something to look at besides the words.
    const ImVec2 mid(display.x / 2, display.y * 0.42f);
    dl.AddCircleFilled(mid, display.y * 0.22f, IM_COL32(255, 255, 255, 36), 48);
    dl.AddCircleFilled(mid, display.y * 0.15f, IM_COL32(255, 255, 255, 40), 48);
    for (int i = 0; i < 6; ++i) {
        const float y = display.y * (0.72f + 0.03f * static_cast<float>(i));
        dl.AddRectFilled(ImVec2(0, y), ImVec2(display.x, y + display.y * 0.012f), IM_COL32(255, 255, 255, 22));
    }
    centredText(words, dl, font, 16 * s, ImVec2(display.x / 2, 22 * s), IM_COL32(255, 255, 255, 170),
                toTranslate("Advertisement"));
    centredText(words, dl, font, 40 * s, mid, c.accent, c.headline);
    centredText(words, dl, font, 20 * s, ImVec2(mid.x, mid.y + 44 * s), IM_COL32(255, 255, 255, 235), c.line);
    const Rect install = installButton(display.x, display.y);
    const ImVec2 cta0(install.x0, install.y0), cta1(install.x1, install.y1);
    dl.AddRectFilled(cta0, cta1, c.accent, 22 * s);
    centredText(words, dl, font, 20 * s, ImVec2(display.x / 2, (cta0.y + cta1.y) / 2), c.bottom,
                toTranslate("INSTALL NOW"));

    // The close button in the top-right corner (pressed through pointerReleased, so fingers work
    // as well as the mouse).
    const Rect close = closeButton(display.x, display.y);
    const ImVec2 centre((close.x0 + close.x1) / 2, (close.y0 + close.y1) / 2);
    const float r = (close.x1 - close.x0) / 2;
    const bool hover = ImGui::IsMousePosValid() && close.contains(ImGui::GetIO().MousePos.x, ImGui::GetIO().MousePos.y);
    dl.AddCircleFilled(centre, r, hover ? IM_COL32(50, 50, 50, 220) : IM_COL32(0, 0, 0, 150), 32);
    centredText(words, dl, font, r * 1.1f, centre, IM_COL32(255, 255, 255, 255), "X");
    ImGui::End();
    ImGui::PopStyleVar(3);
}

}  // namespace lh
