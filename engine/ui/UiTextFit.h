// SPDX-License-Identifier: MIT
// Fitting a text into its box, as the UI draws it: at its size when it fits; else wrapped at
// spaces onto more lines if the box is tall enough; else smaller, step by step, wrapped again at
// each size, down to a floor (a little over half its size) below which a text is no longer read
// at a glance. What still does not fit at the floor overflows its box, which the layout test
// reports. Explicit line breaks ("\n") are kept.
#pragma once

#include <string_view>
#include <vector>

#include <imgui.h>

namespace lh {

class UiTextFit {
public:
    static constexpr float kLineSpacing = 1.15f;  // line height over the font size
    static constexpr float kFloor = 0.55f;        // the smallest size, over the size asked for

    struct Line {
        size_t begin = 0, end = 0;  // bytes of the text
        float width = 0;
    };
    struct Result {
        float size = 0;    // font size in pixels
        float width = 0;   // of the widest line
        float height = 0;  // of all lines
        bool fits = true;  // false: it overflows its box even at the floor
        bool shrunk = false;
        bool wrapped = false;
    };

    // Lays `text` out in a box of `boxWidth` × `boxHeight` pixels at `size` pixels or less;
    // `lines` (reused, so a steady frame allocates nothing) gets its lines.
    static Result fit(const ImFont& font, std::string_view text, float size, float boxWidth, float boxHeight,
                      std::vector<Line>& lines);

private:
    // The lines of `text` at `size`, wrapped to `width` when wrap is set; the widest line's width,
    // or -1 when wrapping would break a word.
    static float layLines(const ImFont& font, std::string_view text, float size, float width, bool wrap,
                          std::vector<Line>& lines);
};

}  // namespace lh
