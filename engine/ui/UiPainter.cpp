// SPDX-License-Identifier: MIT
// Retained UI drawing through ImGui's draw lists.
#include "engine/ui/UiPainter.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/core/Object.h"
#include "engine/core/Translations.h"
#include "engine/scene/Texture.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiText.h"
#include "engine/ui/UiTextFit.h"

namespace lh {

namespace {

// Turns a laid-out UI into ImGui draw commands. paint visits the nodes in list order and draws
// each one's image, then its text, then the focus ring if it is the focused button, so later nodes
// cover earlier ones. Mapper flips layout pixels, with y up from the bottom, into ImGui's y-down
// space, which is why a rectangle's top-left corner is (x0, y1). Text is translated, checked for
// missing glyphs, given a box and fitted; the fitted lines go through the shared scratchLines, so
// they must be drawn before the next fit.
struct Mapper {
    float sx, sy, screenHeight;
    ImVec2 operator()(float x, float y) const { return ImVec2(x * sx, (screenHeight - y) * sy); }
};

// Clamping keeps a channel above 1 from spilling into its neighbours' bits; 0.5 becomes 127.5 and
// rounds to 128.
ImU32 toU32(const Color& c) {
    auto b = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    return IM_COL32(b(c.r), b(c.g), b(c.b), b(c.a));
}

// The colour a generated paint texture stands for, so garage swatches show their paint before
// the window can draw textures.
bool paintColour(const Texture& t, Color& out) {
    constexpr std::string_view prefix = "gen:paint:#";
    // Exactly six characters must follow the prefix, and strtol has to consume them all; otherwise
    // the result is false and `out` is left untouched.
    if (t.source.size() != prefix.size() + 6 || t.source.compare(0, prefix.size(), prefix) != 0) return false;
    char* end = nullptr;
    std::string hex = t.source.substr(prefix.size());
    long v = std::strtol(hex.c_str(), &end, 16);
    if (!end || *end) return false;
    out = {((v >> 16) & 255) / 255.0f, ((v >> 8) & 255) / 255.0f, (v & 255) / 255.0f, 1};
    return true;
}

// Draws a fan of triangles around the centre. An amount of 0.25 gives 16 segments sweeping from
// twelve to three o'clock; a tiny amount still gets two.
void drawRadial(ImDrawList& list, ImVec2 centre, float radius, float amount, ImU32 col) {
    // From twelve o'clock, clockwise on screen (ImGui's y points down).
    const int segments = std::max(2, static_cast<int>(std::ceil(64 * amount)));
    const float start = -kPi / 2, sweep = 2 * kPi * amount;
    ImVec2 prev(centre.x + radius * std::cos(start), centre.y + radius * std::sin(start));
    for (int i = 1; i <= segments; ++i) {
        float a = start + sweep * static_cast<float>(i) / static_cast<float>(segments);
        ImVec2 p(centre.x + radius * std::cos(a), centre.y + radius * std::sin(a));
        list.AddTriangleFilled(centre, prev, p, col);
        prev = p;
    }
}

void drawImage(const UiPainter& painter, const UiNode& n, ImDrawList& list, const Mapper& map) {
    const UiImage& img = *n.image;
    Color c = img.color;
    ImTextureID tex = nullptr;
    if (img.texture) {
        const Texture& t = img.texture.get();
        if (painter.textureResolver) tex = painter.textureResolver(t);
        Color paint;
        // The paint colour stands in only while there is no drawable texture; tinting a resolved
        // one as well would apply the paint twice.
        if (!tex && paintColour(t, paint)) c = {c.r * paint.r, c.g * paint.g, c.b * paint.b, c.a};
    }
    if (n.button) {
        // A button that is not interactable is drawn at half opacity, and this wins over the
        // darker held look.
        if (!n.button->interactable) c.a *= 0.5f;
        else if (n.button->held()) c = {c.r * 0.75f, c.g * 0.75f, c.b * 0.75f, c.a};
    }
    if (c.a <= 0) return;
    ImU32 col = toU32(c);
    float rounding = img.cornerRadius * n.scale * map.sx;
    ScreenRect r = n.rect;
    ImVec2 uv0(0, 0), uv1(1, 1);
    if (img.filled) {
        float f = img.fillAmount();
        if (f <= 0) return;
        // A dial is a plain coloured disc fitted to the rectangle's shorter side; the texture and
        // corner radius play no part.
        if (img.fillMethod == UiFillMethod::Radial) {
            ImVec2 a = map(r.x0, r.y1), b = map(r.x1, r.y0);
            ImVec2 centre((a.x + b.x) / 2, (a.y + b.y) / 2);
            drawRadial(list, centre, std::min(b.x - a.x, b.y - a.y) / 2, f, col);
            return;
        }
        if (img.fillMethod == UiFillMethod::Horizontal) {
            r.x1 = r.x0 + r.width() * f;
            uv1.x = f;
        } else {
            r.y1 = r.y0 + r.height() * f;
            // The texture is cropped along with the rectangle, not squeezed into it. At 0.25 the
            // bottom quarter remains, so v starts at 0.75, as v runs downwards from the top.
            uv0.y = 1 - f;
        }
    }
    ImVec2 p0 = map(r.x0, r.y1), p1 = map(r.x1, r.y0);
    if (tex) list.AddImageRounded(tex, p0, p1, uv0, uv1, col, rounding);
    else list.AddRectFilled(p0, p1, col, rounding);
}

void drawText(const UiPainter& painter, const UiNode& n, ImDrawList& list, const Mapper& map) {
    const UiText& t = *n.text;
    if (t.text.empty() || t.color.a <= 0) return;
    ImFont* font = painter.font ? painter.font : ImGui::GetFont();
    const float size = t.size * painter.textScale * n.scale * map.sy;
    if (!font || size < 1) return;
    const std::string_view text = painter.shownText(t);
    // Comes before the fit, so the font's fallback glyph is already settled when the text is
    // measured.
    painter.checkGlyphs(*font, text);
    ImVec2 a = map(n.rect.x0, n.rect.y1), b = map(n.rect.x1, n.rect.y0);
    const UiPainter::Box box = UiPainter::textBox(n, a, b, size);
    const UiTextFit::Result fit =
        UiTextFit::fit(*font, text, size, box.x1 - box.x0, box.y1 - box.y0, painter.scratchLines);
    const float lineHeight = fit.size * UiTextFit::kLineSpacing;
    const float lines = static_cast<float>(painter.scratchLines.size());
    // Centres the block of lines, then moves down by half the gap between line height and font
    // size, so the spare spacing is shared above and below each line.
    float y = (box.y0 + box.y1) / 2 - lineHeight * lines / 2 + (lineHeight - fit.size) / 2;
    ImU32 col = toU32(t.color);
    ImU32 shadow = IM_COL32(0, 0, 0, static_cast<int>(150 * t.color.a));
    // One pixel up to size 16, then in proportion: size 32 gives 2.
    float off = std::max(1.0f, fit.size / 16);
    for (const UiTextFit::Line& line : painter.scratchLines) {
        const char* s = text.data() + line.begin;
        const char* e = text.data() + line.end;
        const float w = line.width;
        float x = t.align == UiTextAlign::Left    ? box.x0
                  : t.align == UiTextAlign::Right ? box.x1 - w
                                                  : (box.x0 + box.x1 - w) / 2;
        if (t.shadow) list.AddText(font, fit.size, ImVec2(x + off, y + off), shadow, s, e);
        list.AddText(font, fit.size, ImVec2(x, y), col, s, e);
        y += lineHeight;
    }
}

}  // namespace

// Without translation the view borrows the component's own string, so it is valid only while that
// string is unchanged.
std::string_view UiPainter::shownText(const UiText& t) const {
    return t.translate && translations ? translations->tr(t.text) : std::string_view(t.text);
}

UiPainter::Box UiPainter::textBox(const UiNode& n, ImVec2 topLeft, ImVec2 bottomRight, float size) {
    // Text on a button or a panel keeps off its edges and rounded corners.
    const float margin = n.image ? std::min(size * 0.3f, (bottomRight.x - topLeft.x) * 0.08f) : 0;
    return {topLeft.x + margin, topLeft.y, bottomRight.x - margin, bottomRight.y};
}

void UiPainter::checkGlyphs(ImFont& font, std::string_view text) const {
    // A character the font lacks is drawn as a blank, never as ImGui's "?", and logged once.
    if (font.IsLoaded() && font.FallbackChar != ' ') {
        if (const ImFontGlyph* space = font.FindGlyphNoFallback(' ')) {
            font.FallbackChar = ' ';
            font.FallbackGlyph = space;
            font.FallbackAdvanceX = space->AdvanceX;
        }
    }
    for (size_t at = 0; at < text.size();) {
        // nextCodePoint advances `at`, which is why the loop has no step of its own.
        const char32_t c = nextCodePoint(text, at);
        // A newline needs no glyph. The range test comes before the cast because a 16-bit ImWchar
        // would cut a larger code point down to a different character.
        if (c == '\n' || (c < 0x10000 && font.FindGlyphNoFallback(static_cast<ImWchar>(c)))) continue;
        // insert reports false for a character already seen, so each is reported once per painter,
        // whatever text it appears in.
        if (!missing_.insert(c).second) continue;
        char name[16];
        std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(c));
        if (missingGlyph) missingGlyph(name, text);
    }
}

void UiPainter::glyphRanges(const Translations& translations, ImVector<ImWchar>& out) {
    ImFontGlyphRangesBuilder b;
    // Inclusive first and last pairs, ended by a zero.
    static const ImWchar kBase[] = {0x0020, 0x00FF, 0x2605, 0x2606, 0};
    b.AddRanges(kBase);
    for (char32_t c : translations.characters())
        if (c >= 0x20 && c < 0x10000) b.AddChar(static_cast<ImWchar>(c));
    // ImGui keeps only a pointer to the ranges, so `out` must live until the font atlas is built.
    b.BuildRanges(&out);
}

void UiPainter::paint(const UiLayout& layout, ImDrawList& list, float screenWidth, float screenHeight,
                      ImVec2 displaySize, const UiButton* focused) const {
    if (screenWidth <= 0 || screenHeight <= 0) return;
    // The display can differ from the layout's screen: 2560 layout pixels on a display 1280 wide
    // give sx = 0.5.
    Mapper map{displaySize.x / screenWidth, displaySize.y / screenHeight, screenHeight};
    for (const UiNode& n : layout.nodes()) {
        if (n.image) drawImage(*this, n, list, map);
        if (n.text) drawText(*this, n, list, map);
        if (focused && n.button == focused) {
            // A bright ring just outside the button, thick enough to see from the sofa.
            const float pad = 5 * n.scale * map.sx, thick = std::max(3.0f, 5 * n.scale * map.sx);
            // Adding the pad to the corner radius keeps the ring's curve parallel to the button's.
            const float rounding = (n.image ? n.image->cornerRadius : 0) * n.scale * map.sx + pad;
            ImVec2 p0 = map(n.rect.x0, n.rect.y1), p1 = map(n.rect.x1, n.rect.y0);
            p0 = ImVec2(p0.x - pad, p0.y - pad);
            p1 = ImVec2(p1.x + pad, p1.y + pad);
            // The dark stroke is 3 px thicker and drawn first, so 1.5 px of it shows on each side
            // of the bright one.
            list.AddRect(p0, p1, IM_COL32(0, 0, 0, 140), rounding, 0, thick + 3);
            list.AddRect(p0, p1, IM_COL32(255, 236, 140, 255), rounding, 0, thick);
        }
    }
}

}  // namespace lh
