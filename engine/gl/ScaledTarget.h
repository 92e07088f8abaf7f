// SPDX-License-Identifier: MIT
// An offscreen framebuffer for drawing the 3D scene at a share of the window's resolution, then
// stretching it over the window (software GL spends its time per pixel: at 0.75 it shades about
// half as many). The GUI is drawn afterwards at full resolution, so text stays sharp.
#pragma once

#include "engine/gl/GlApi.h"  // GLuint

namespace lh::gfx {

class ScaledTarget {
public:
    ScaledTarget() = default;
    ~ScaledTarget() { destroy(); }
    ScaledTarget(const ScaledTarget&) = delete;
    ScaledTarget& operator=(const ScaledTarget&) = delete;

    // Makes (or remakes, when the size or samples changed) the framebuffer for a window of
    // windowW x windowH at `scale`, multisampled when samples > 0 (then only at scale 1, where
    // the blit resolves it); false when GL refused it (then draw straight to the window).
    bool prepare(int windowW, int windowH, float scale, int samples = 0);
    void destroy();

    GLuint framebuffer() const { return fbo_; }
    int width() const { return width_; }
    int height() const { return height_; }
    // Stretches the picture over the whole window (framebuffer 0) and leaves that bound.
    void blitToWindow(int windowW, int windowH) const;

private:
    GLuint fbo_ = 0, colour_ = 0, depth_ = 0;
    int width_ = 0, height_ = 0, samples_ = 0;
};

}  // namespace lh::gfx
