// SPDX-License-Identifier: MIT
// A 2D RGBA8 texture in GL: repeat wrapping, mipmaps and trilinear (plus anisotropic, where the
// driver has it) filtering, which suits ground layers seen at a grazing angle.
#pragma once

#include "engine/gl/GlApi.h"  // GLuint
#include "engine/scene/Image.h"

namespace lh::gfx {

struct TextureOptions {
    bool repeat = true;  // false: clamp to edge (sky, UI)
    bool mipmaps = true;
    bool nearest = false;  // pixel-art look / test patterns
    // Most texels averaged along a grazing view; 1 or less: plain trilinear. Software GL spends
    // that many lookups per sample, so the renderer turns it down there.
    float anisotropy = 8.0f;
};

class GlTexture {
public:
    GlTexture() = default;
    ~GlTexture();
    GlTexture(GlTexture&& other) noexcept;
    GlTexture& operator=(GlTexture&& other) noexcept;
    GlTexture(const GlTexture&) = delete;
    GlTexture& operator=(const GlTexture&) = delete;

    // Uploads the picture (top row first, as Image holds it) so that uv (0,0) is its bottom-left
    // corner. An empty picture leaves the texture as it was and returns false.
    bool upload(const Image& image, const TextureOptions& options = {});
    void destroy();

    bool valid() const { return id_ != 0; }
    GLuint id() const { return id_; }
    int width() const { return width_; }
    int height() const { return height_; }
    void bind(int unit) const;

private:
    GLuint id_ = 0;
    int width_ = 0, height_ = 0;
};

}  // namespace lh::gfx
