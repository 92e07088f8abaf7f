// PNG reading and writing through stb. The stb implementations are compiled static into this one
// file, so another part of the engine may embed its own copy without clashing at link time.
#include "engine/scene/Image.h"

#include <algorithm>  // swap_ranges
#include <cerrno>     // errno for the write error
#include <cstring>    // strerror
#include <utility>    // move

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_FAILURE_USERMSG
#include <stb/stb_image.h>  // PNG decoding
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>  // PNG encoding

namespace lh::gfx {

Image::Image(int width, int height)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4, 0) {
    for (std::size_t i = 3; i < pixels_.size(); i += 4) pixels_[i] = 255;
}

void Image::setPixel(int x, int y, std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) {
    std::uint8_t* p = at(x, y);
    p[0] = r;
    p[1] = g;
    p[2] = b;
    p[3] = a;
}

void Image::flipVertically() {
    const std::size_t row = static_cast<std::size_t>(width_) * 4;
    for (int y = 0; y < height_ / 2; ++y) {
        std::uint8_t* top = &pixels_[static_cast<std::size_t>(y) * row];
        std::uint8_t* bottom = &pixels_[static_cast<std::size_t>(height_ - 1 - y) * row];
        std::swap_ranges(top, top + row, bottom);
    }
}

bool Image::loadPng(const std::filesystem::path& file, Image& out, std::string& error) {
    int w = 0, h = 0, channels = 0;
    stbi_uc* data = stbi_load(file.string().c_str(), &w, &h, &channels, 4);
    if (data == nullptr) {
        const char* reason = stbi_failure_reason();
        error = file.string() + ": cannot read image: " + (reason ? reason : "unknown error");
        return false;
    }
    Image img(w, h);
    std::copy(data, data + static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4, img.pixels_.begin());
    stbi_image_free(data);
    out = std::move(img);
    return true;
}

bool Image::savePng(const std::filesystem::path& file, std::string& error) const {
    if (empty()) {
        error = file.string() + ": cannot write an empty image";
        return false;
    }
    errno = 0;
    if (stbi_write_png(file.string().c_str(), width_, height_, 4, pixels_.data(), width_ * 4) == 0) {
        error = file.string() + ": cannot write PNG" + (errno != 0 ? std::string(": ") + std::strerror(errno) : "");
        return false;
    }
    return true;
}

}  // namespace lh::gfx
