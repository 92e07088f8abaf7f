// SPDX-License-Identifier: MIT
// PNG reading and writing through stb. The stb implementations are compiled static into this one
// file, so another part of the engine may embed its own copy without clashing at link time.
#include "engine/scene/Image.h"

#include <algorithm>  // swap_ranges
#include <cerrno>     // errno for the write error
#include <climits>    // INT_MAX
#include <cstring>    // strerror
#include <fstream>    // reading the file
#include <iterator>   // istreambuf_iterator
#include <optional>
#include <utility>  // move

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
// Far past any texture of the game; a few bytes of header can otherwise ask for gigabytes.
#define STBI_MAX_DIMENSIONS 8192
#define STBI_FAILURE_USERMSG
// Only the kinds of picture the game reads (PNG textures, the PNG or JPEG images a glTF model may
// embed, and TGA): stb's other readers (PNM among them) over-read and overflow on damaged headers.
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_ONLY_TGA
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
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = file.string() + ": cannot read image: cannot open the file";
        return false;
    }
    std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) {
        error = file.string() + ": cannot read image: read error";
        return false;
    }
    return loadPng(bytes.data(), bytes.size(), file.string(), out, error);
}

namespace {

// A PNG without its empty IDAT chunks, or nothing when it has none (or is no PNG). An empty IDAT
// is legal and holds no pixels, but stb_image copies it through a null buffer when it comes first.
std::optional<std::vector<std::uint8_t>> withoutEmptyIdat(const std::uint8_t* data, std::size_t size) {
    static constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (size < 8 || std::memcmp(data, kSignature, 8) != 0) return std::nullopt;
    std::optional<std::vector<std::uint8_t>> kept;
    std::size_t at = 8, copiedTo = 0;
    while (size - at >= 8) {  // a chunk's length and type; its data and CRC may be cut off
        const std::uint32_t length = (std::uint32_t{data[at]} << 24) | (std::uint32_t{data[at + 1]} << 16) |
                                     (std::uint32_t{data[at + 2]} << 8) | std::uint32_t{data[at + 3]};
        if (length == 0 && std::memcmp(data + at + 4, "IDAT", 4) == 0) {
            const std::size_t next = std::min(at + 12, size);
            if (!kept) kept.emplace();
            kept->insert(kept->end(), data + copiedTo, data + at);
            copiedTo = next;
            at = next;
            continue;
        }
        if (size - at < 12 || length > size - at - 12) break;  // a broken chunk: stb_image reports it
        at += 12 + length;
    }
    if (kept) kept->insert(kept->end(), data + copiedTo, data + size);
    return kept;
}

}  // namespace

bool Image::loadPng(const std::uint8_t* data, std::size_t size, const std::string& name, Image& out,
                    std::string& error) {
    const std::optional<std::vector<std::uint8_t>> cleaned = withoutEmptyIdat(data, size);
    if (cleaned) {
        data = cleaned->data();
        size = cleaned->size();
    }
    auto failed = [&](const std::string& reason) {
        error = name + ": cannot read image: " + reason;
        return false;
    };
    if (size > static_cast<std::size_t>(INT_MAX)) return failed("file too large");
    const int length = static_cast<int>(size);
    int w = 0, h = 0, channels = 0;
    // The header first: the size is checked before a single pixel is decoded.
    if (stbi_info_from_memory(data, length, &w, &h, &channels) == 0) {
        const char* reason = stbi_failure_reason();
        return failed(reason ? reason : "unknown error");
    }
    if (w <= 0 || h <= 0 || static_cast<long long>(w) * h > kMaxPixels)
        return failed(std::to_string(w) + "x" + std::to_string(h) + " is larger than " + std::to_string(kMaxPixels) +
                      " pixels");
    stbi_uc* pixels = stbi_load_from_memory(data, length, &w, &h, &channels, 4);
    if (pixels == nullptr) {
        const char* reason = stbi_failure_reason();
        return failed(reason ? reason : "unknown error");
    }
    Image img;
    img.width_ = w;
    img.height_ = h;
    img.pixels_.assign(pixels, pixels + static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
    stbi_image_free(pixels);
    out = std::move(img);
    return true;
}

bool Image::loadGrey16(const std::filesystem::path& file, std::vector<std::uint16_t>& out, int& width, int& height,
                       std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = file.string() + ": cannot read image: cannot open the file";
        return false;
    }
    std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) {
        error = file.string() + ": cannot read image: read error";
        return false;
    }
    const std::optional<std::vector<std::uint8_t>> cleaned = withoutEmptyIdat(bytes.data(), bytes.size());
    const std::vector<std::uint8_t>& data = cleaned ? *cleaned : bytes;
    auto failed = [&](const std::string& reason) {
        error = file.string() + ": cannot read image: " + reason;
        return false;
    };
    if (data.size() > static_cast<std::size_t>(INT_MAX)) return failed("file too large");
    const int length = static_cast<int>(data.size());
    int w = 0, h = 0, channels = 0;
    if (stbi_info_from_memory(data.data(), length, &w, &h, &channels) == 0) {
        const char* reason = stbi_failure_reason();
        return failed(reason ? reason : "unknown error");
    }
    if (w <= 0 || h <= 0 || static_cast<long long>(w) * h > kMaxPixels)
        return failed(std::to_string(w) + "x" + std::to_string(h) + " is larger than " + std::to_string(kMaxPixels) +
                      " pixels");
    stbi_us* grey = stbi_load_16_from_memory(data.data(), length, &w, &h, &channels, 1);
    if (grey == nullptr) {
        const char* reason = stbi_failure_reason();
        return failed(reason ? reason : "unknown error");
    }
    out.assign(grey, grey + static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    stbi_image_free(grey);
    width = w;
    height = h;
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
