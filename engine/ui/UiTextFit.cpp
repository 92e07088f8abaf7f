// SPDX-License-Identifier: MIT
// Shrinking and wrapping a text to its box with the font's own measures.
#include "engine/ui/UiTextFit.h"

#include <algorithm>
#include <cfloat>

namespace lh {

float UiTextFit::layLines(const ImFont& font, std::string_view text, float size, float width, bool wrap,
                          std::vector<Line>& lines) {
    lines.clear();
    float widest = 0;
    const char* base = text.data();
    size_t begin = 0;
    const float scale = size / font.FontSize;
    while (begin <= text.size()) {
        size_t end = text.find('\n', begin);
        if (end == std::string_view::npos) end = text.size();
        const char* s = base + begin;
        const char* e = base + end;
        while (true) {
            const char* cut = e;
            if (wrap) {
                cut = font.CalcWordWrapPositionA(scale, s, e, width);
                if (cut == s && s < e) ++cut;  // one character wider than the box: keep it
                // A word wider than the box would be cut in two: no wrap at this size.
                if (cut < e && cut[-1] != ' ' && *cut != ' ') return -1;
            }
            // The spaces a line breaks at belong to neither line.
            const char* lineEnd = cut;
            while (lineEnd > s && lineEnd[-1] == ' ') --lineEnd;
            const float w = font.CalcTextSizeA(size, FLT_MAX, 0, s, lineEnd).x;
            lines.push_back({static_cast<size_t>(s - base), static_cast<size_t>(lineEnd - base), w});
            widest = std::max(widest, w);
            s = cut;
            while (s < e && *s == ' ') ++s;
            if (s >= e) break;
        }
        begin = end + 1;
    }
    return widest;
}

UiTextFit::Result UiTextFit::fit(const ImFont& font, std::string_view text, float size, float boxWidth, float boxHeight,
                                 std::vector<Line>& lines) {
    Result r;
    const float floor = size * kFloor;
    for (float s = size;; s = std::max(floor, s * 0.92f)) {
        for (bool wrap : {false, true}) {
            r.size = s;
            r.width = layLines(font, text, s, boxWidth, wrap, lines);
            if (r.width < 0) continue;  // it would break a word
            r.height = static_cast<float>(lines.size()) * s * kLineSpacing;
            r.wrapped = wrap;
            r.shrunk = s < size;
            // A line of the font's height fits a box a little lower than itself: the line gap
            // is air.
            const float room = boxHeight + s * (kLineSpacing - 1);
            r.fits = r.width <= boxWidth + 0.5f && r.height <= room + 0.5f;
            if (r.fits) return r;
        }
        if (s <= floor) {
            // Too long even at the floor: drawn there on the lines it has, over its box's edge.
            r.size = floor;
            r.width = layLines(font, text, floor, boxWidth, false, lines);
            r.height = static_cast<float>(lines.size()) * floor * kLineSpacing;
            r.wrapped = false;
            r.shrunk = true;
            r.fits = false;
            return r;
        }
    }
}

}  // namespace lh
