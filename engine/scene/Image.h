// SPDX-License-Identifier: MIT
// An RGBA8 picture in memory (top row first), with PNG reading and writing. Textures, screenshots
// and the procedural generators all pass pictures around in this form.
#pragma once

#include <cstdint>     // uint8_t pixels
#include <filesystem>  // file paths
#include <string>
#include <vector>

namespace lh::gfx {

class Image {
public:
    Image() = default;
    Image(int width, int height);  // filled with opaque black

    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return width_ <= 0 || height_ <= 0; }
    std::uint8_t* pixels() { return pixels_.data(); }
    const std::uint8_t* pixels() const { return pixels_.data(); }
    // Pixel (x, y), y = 0 the top row; callers keep x, y in range.
    std::uint8_t* at(int x, int y) {
        return &pixels_[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)) *
                        4];
    }
    const std::uint8_t* at(int x, int y) const {
        return &pixels_[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)) *
                        4];
    }
    void setPixel(int x, int y, std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a = 255);
    // Reverses the row order in place (GL reads framebuffers bottom row first).
    void flipVertically();

    // Reads a PNG (or any format stb_image knows) as RGBA. On failure returns false, leaves out
    // unchanged and sets error to "FILE: reason".
    // Pictures of more than kMaxPixels, or wider or taller than 8192, are refused from their header.
    static bool loadPng(const std::filesystem::path& file, Image& out, std::string& error);
    // The same from a file's bytes in memory; name stands in for the file in messages.
    static bool loadPng(const std::uint8_t* data, std::size_t size, const std::string& name, Image& out,
                        std::string& error);
    static constexpr long long kMaxPixels = 4096LL * 4096LL;
    // Reads a PNG as one 16-bit grey channel (height maps: an 8-bit picture is widened, colour is
    // turned to grey), rows top first; the same checks and messages as loadPng.
    static bool loadGrey16(const std::filesystem::path& file, std::vector<std::uint16_t>& out, int& width, int& height,
                           std::string& error);
    // Writes the picture as a PNG; on failure returns false and sets error to "FILE: reason".
    bool savePng(const std::filesystem::path& file, std::string& error) const;

private:
    int width_ = 0, height_ = 0;
    std::vector<std::uint8_t> pixels_;
};

}  // namespace lh::gfx
