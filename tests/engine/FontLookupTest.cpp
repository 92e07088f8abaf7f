// SPDX-License-Identifier: MIT
// The menus' font comes from fontconfig: a family the game's packages install is found by name,
// and whatever is found is an outline font file ImGui can open.
#include "engine/desktop/FontLookup.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

TEST(FontLookupTest, FindsReadableOutlineFonts) {
    for (const char* pattern : {"DejaVu Sans:bold", "sans-serif", "no such family at all"}) {
        SCOPED_TRACE(pattern);
        const std::string file = lh::findFontFile(pattern);
        ASSERT_FALSE(file.empty()) << "fontconfig falls back to some sans-serif outline font";
        const auto ext = std::filesystem::path(file).extension().string();
        EXPECT_TRUE(ext == ".ttf" || ext == ".otf" || ext == ".ttc") << file;
        EXPECT_TRUE(std::filesystem::is_regular_file(file)) << file;
    }
    // The game's packages bring DejaVu (tools/deps.sh, the .deb's dependencies).
    EXPECT_NE(lh::findFontFile("DejaVu Sans:bold").find("DejaVuSans-Bold"), std::string::npos);
}

TEST(FontLookupTest, AMalformedPatternFindsNothingAndDoesNotCrash) {
    EXPECT_EQ(lh::findFontFile(":weight=notaweight:::"), "");
}

}  // namespace
