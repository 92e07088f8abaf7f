// SPDX-License-Identifier: MIT
// The scene's offscreen framebuffer.
#include "engine/gl/ScaledTarget.h"

#include <algorithm>
#include <cmath>

namespace lh::gfx {

// Keeps one colour and one depth renderbuffer behind a framebuffer sized to the window times a
// scale, and copies the colour to the window. A prepare call with unchanged size and samples
// returns at once, so it can run every frame; a change frees everything and allocates anew. The
// caller then draws into the framebuffer and blits, which reads the size prepare recorded. After a
// failure the members are back at zero, so the next call tries again.
bool ScaledTarget::prepare(int windowW, int windowH, float scale, int samples) {
    // Rounded to the nearest pixel and at least 1, so a window of 0 x 0 still gets a valid size;
    // 1366 x 768 at 0.6 gives 820 x 461.
    const int w = std::max(1, static_cast<int>(std::lround(static_cast<float>(windowW) * scale)));
    const int h = std::max(1, static_cast<int>(std::lround(static_cast<float>(windowH) * scale)));
    if (fbo_ != 0 && w == width_ && h == height_ && samples == samples_) return true;
    destroy();
    glGenFramebuffers(1, &fbo_);
    glGenRenderbuffers(1, &colour_);
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, colour_);
    if (samples > 0) glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, w, h);
    else glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, w, h);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    if (samples > 0) glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, w, h);
    else glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    const bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!ok) {
        destroy();
        return false;
    }
    width_ = w;
    height_ = h;
    samples_ = samples;
    return true;
}

void ScaledTarget::destroy() {
    if (fbo_ != 0) glDeleteFramebuffers(1, &fbo_);
    if (colour_ != 0) glDeleteRenderbuffers(1, &colour_);
    if (depth_ != 0) glDeleteRenderbuffers(1, &depth_);
    // Zeroed names make a second call harmless and keep prepare from taking its early return.
    fbo_ = colour_ = depth_ = 0;
    width_ = height_ = samples_ = 0;
}

void ScaledTarget::blitToWindow(int windowW, int windowH) const {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // A multisampled picture is resolved by a blit of the same size, which must not filter.
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, windowW, windowH, GL_COLOR_BUFFER_BIT,
                      samples_ > 0 ? GL_NEAREST : GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace lh::gfx
