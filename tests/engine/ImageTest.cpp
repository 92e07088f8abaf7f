// SPDX-License-Identifier: MIT
// Pictures from files: a sound PNG reads back as written, and a header that asks for more pixels
// than any texture of the game is refused before anything is decoded.
#include "engine/scene/Image.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/TempDir.h"

namespace {

using lh::gfx::Image;

void put32be(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(v >> shift));
}

// A PNG of only its signature, header chunk and end chunk: a few dozen bytes claiming w x h.
std::vector<std::uint8_t> pngHeader(std::uint32_t w, std::uint32_t h) {
    std::vector<std::uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    put32be(png, 13);
    png.insert(png.end(), {'I', 'H', 'D', 'R'});
    put32be(png, w);
    put32be(png, h);
    png.insert(png.end(), {8, 6, 0, 0, 0});  // 8-bit RGBA
    put32be(png, 0);                         // CRC (not checked by the reader)
    put32be(png, 0);
    png.insert(png.end(), {'I', 'E', 'N', 'D'});
    put32be(png, 0);
    return png;
}

// An uncompressed true-colour TGA header claiming w x h, with no pixels after it.
std::vector<std::uint8_t> tgaHeader(std::uint16_t w, std::uint16_t h) {
    std::vector<std::uint8_t> tga = {0, 0, 10, 0, 0, 0, 0, 0, 0, 0, 0, 0};  // type 10: run-length coded
    tga.insert(tga.end(), {static_cast<std::uint8_t>(w & 0xff), static_cast<std::uint8_t>(w >> 8),
                           static_cast<std::uint8_t>(h & 0xff), static_cast<std::uint8_t>(h >> 8), 32, 8});
    tga.insert(tga.end(), {0xff, 1, 2, 3, 4});  // one run of 128 pixels, then the data ends
    return tga;
}

TEST(Image, HeadersThatAskForTooManyPixelsAreRefusedUnread) {
    struct Row {
        const char* name;
        std::vector<std::uint8_t> bytes;
        const char* expected;
    };
    const Row rows[] = {
        {"PNG of 65535 x 65535", pngHeader(65535, 65535), "pic.png: cannot read image: "},
        {"PNG of 2^31 x 1", pngHeader(0x80000000u, 1), "pic.png: cannot read image: "},
        {"PNG of 8000 x 8000", pngHeader(8000, 8000), "8000x8000 is larger than 16777216 pixels"},
        {"RLE TGA of 8192 x 8192", tgaHeader(8192, 8192), "8192x8192 is larger than 16777216 pixels"},
        {"RLE TGA of 40000 x 40000", tgaHeader(40000, 40000), "pic.png: cannot read image: "},
        {"no picture at all", {'n', 'o', 'p', 'e'}, "pic.png: cannot read image: "},
        {"empty", {}, "pic.png: cannot read image: "},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        Image img(2, 2);
        std::string error;
        EXPECT_FALSE(Image::loadPng(r.bytes.data(), r.bytes.size(), "pic.png", img, error));
        EXPECT_NE(error.find(r.expected), std::string::npos) << error;
        EXPECT_EQ(img.width(), 2);  // left as it was
    }
}

// Pictures of kinds the game never ships are refused, though each is a sound 1 x 1 picture: their
// readers are not the ones the game's files go through, and the fuzzer broke the PNM one.
TEST(Image, KindsTheGameDoesNotReadAreRefused) {
    struct Row {
        const char* name;
        std::vector<std::uint8_t> bytes;
    };
    const Row rows[] = {
        {"PNM", {'P', '6', ' ', '1', ' ', '1', ' ', '2', '5', '5', '\n', 10, 20, 30}},
        {"BMP", {'B', 'M', 58, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0, 40, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0,  1,  0,  24,
                 0,   0,   0,  0, 0, 4, 0, 0, 0, 0, 0,  0, 0, 0, 0,  0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 30, 20, 10, 0}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        Image img;
        std::string error;
        EXPECT_FALSE(Image::loadPng(r.bytes.data(), r.bytes.size(), "pic.png", img, error));
        EXPECT_EQ(error.rfind("pic.png: cannot read image: ", 0), 0u) << error;
    }
}

// Every picture the fuzzer ever broke the reader with, kept in tests/fuzz/crashes/image: each now
// reads or fails with its line, under this suite's sanitizers too.
TEST(Image, PastFuzzerCrashesReadOrFailCleanly) {
    int files = 0;
    for (const auto& entry :
         std::filesystem::directory_iterator(std::string(LONGHAUL_TEST_DIR) + "/fuzz/crashes/image")) {
        SCOPED_TRACE(entry.path().string());
        Image img;
        std::string error;
        if (!Image::loadPng(entry.path(), img, error)) { EXPECT_EQ(error.rfind(entry.path().string() + ": ", 0), 0u); }
        ++files;
    }
    EXPECT_GT(files, 0);
}

TEST(Image, APictureReadsBackAsWrittenAndAMissingFileIsNamed) {
    lhtest::TempDir tmp;
    Image img(3, 2);
    img.setPixel(2, 1, 10, 20, 30, 40);
    std::string error;
    ASSERT_TRUE(img.savePng(tmp.path / "p.png", error)) << error;
    Image back;
    ASSERT_TRUE(Image::loadPng(tmp.path / "p.png", back, error)) << error;
    ASSERT_EQ(back.width(), 3);
    ASSERT_EQ(back.height(), 2);
    EXPECT_EQ(std::vector<std::uint8_t>(back.at(2, 1), back.at(2, 1) + 4), (std::vector<std::uint8_t>{10, 20, 30, 40}));

    EXPECT_FALSE(Image::loadPng(tmp.path / "missing.png", back, error));
    EXPECT_EQ(error, (tmp.path / "missing.png").string() + ": cannot read image: cannot open the file");
}

}  // namespace
