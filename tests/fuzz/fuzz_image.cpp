// SPDX-License-Identifier: MIT
// Picture files: any bytes end in a picture of at most Image::kMaxPixels, or one error line.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/scene/Image.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    lh::gfx::Image img;
    std::string error;
    if (lh::gfx::Image::loadPng(data, size, "fuzz.png", img, error) &&
        static_cast<long long>(img.width()) * img.height() > lh::gfx::Image::kMaxPixels)
        __builtin_trap();
    return 0;
}
