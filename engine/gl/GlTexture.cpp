// SPDX-License-Identifier: MIT
// Texture upload for GlTexture.
#include "engine/gl/GlTexture.h"

#include <cstddef>  // size_t
#include <cstring>  // strstr for the extension check
#include <utility>  // exchange

namespace lh::gfx {
namespace {

// Uploads pictures as 2D RGBA8 textures with the wrapping and filtering asked for, and binds them
// to texture units. upload() creates the GL name on first use and respecifies the storage each
// time, so a texture can change size under the same name. The name has one owner and moves with
// the object.
bool hasAnisotropy() {
    GLint n = 0;
    glGetIntegerv(GL_NUM_EXTENSIONS, &n);
    for (GLint i = 0; i < n; ++i) {
        const auto* ext = reinterpret_cast<const char*>(glGetStringi(GL_EXTENSIONS, static_cast<GLuint>(i)));
        if (ext != nullptr && std::strcmp(ext, "GL_EXT_texture_filter_anisotropic") == 0) return true;
    }
    return false;
}

}  // namespace

GlTexture::~GlTexture() { destroy(); }

GlTexture::GlTexture(GlTexture&& o) noexcept { *this = std::move(o); }

GlTexture& GlTexture::operator=(GlTexture&& o) noexcept {
    if (this != &o) {
        destroy();
        id_ = std::exchange(o.id_, 0);
        width_ = std::exchange(o.width_, 0);
        height_ = std::exchange(o.height_, 0);
    }
    return *this;
}

// Clearing the name lets this run again harmlessly and makes a later upload() create a new
// texture.
void GlTexture::destroy() {
    if (id_ != 0) glDeleteTextures(1, &id_);
    id_ = 0;
    width_ = height_ = 0;
}

bool GlTexture::upload(const Image& image, const TextureOptions& options) {
    if (image.empty()) return false;
    if (id_ == 0) glGenTextures(1, &id_);
    glBindTexture(GL_TEXTURE_2D, id_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // GL's first row is v = 0, the bottom: hand it the picture's rows bottom-up, one row at a
    // time, so no flipped copy of the picture is made beside the one GL keeps.
    const int w = image.width(), h = image.height();
    // A null pointer only reserves storage of this size; the loop below fills it.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    const std::size_t rowBytes = static_cast<std::size_t>(w) * 4;
    // With h = 4, picture row 0 goes to GL row 3 and picture row 3 to GL row 0.
    for (int y = 0; y < h; ++y)
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, h - 1 - y, w, 1, GL_RGBA, GL_UNSIGNED_BYTE,
                        image.pixels() + static_cast<std::size_t>(y) * rowBytes);
    const GLint wrap = options.repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    GLint minFilter = options.nearest ? GL_NEAREST : GL_LINEAR;
    if (options.mipmaps) {
        // The smaller levels are computed from level 0, so every row must be in place by now.
        glGenerateMipmap(GL_TEXTURE_2D);
        minFilter = options.nearest ? GL_NEAREST_MIPMAP_NEAREST : GL_LINEAR_MIPMAP_LINEAR;
    }
    // Without mipmaps the filter must be one that reads level 0 alone, as GL's default expects a
    // full chain and would treat the texture as incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minFilter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, options.nearest ? GL_NEAREST : GL_LINEAR);
    if (options.mipmaps && !options.nearest && options.anisotropy > 1.0f && hasAnisotropy())
        glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY_EXT, options.anisotropy);
    width_ = image.width();
    height_ = image.height();
    return true;
}

void GlTexture::bind(int unit) const {
    // The chosen unit stays active afterwards, so later texture bindings land on it too.
    glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
    glBindTexture(GL_TEXTURE_2D, id_);
}

}  // namespace lh::gfx
