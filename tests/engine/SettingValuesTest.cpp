// SPDX-License-Identifier: MIT
// Setting values that make no sense (a word where a number belongs, a negative screen) keep the
// default with a warning that names the setting, and the game runs on.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <string>

#include "engine/ads/AdsSystem.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/data/Settings.h"
#include "tests/TestEngine.h"

namespace {

int warningsAbout(lh::Engine& e, const std::string& key) { return e.log().countContaining("warning: " + key + " is"); }

TEST(SettingValues, AdvertNumbersThatAreNoNumbersKeepTheDefaultWithAWarning) {
    const double inf = std::numeric_limits<double>::infinity();
    struct Row {
        const char* key;
        const char* value;
        double used;  // the network's value after the settings are read
        bool warned;
    };
    const Row rows[] = {
        {"ads.fill", "abc", 1.0, true},          {"ads.fill", "nan", 1.0, true},
        {"net2.fill", "0.5x", 1.0, true},        {"ads.fill", "inf", 1.0, true},
        {"ads.fill", "0.25", 0.25, false},       {"ads.latency", "inf", inf, false},
        {"ads.latency", "Infinity", inf, false}, {"net2.latency", "2.5", 2.5, false},
        {"ads.latency", "", 1.0, true},          {"net2.latency", "-inf", 0.0, true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.key) + "=" + r.value);
        lhtest::TestEngine te(std::map<std::string, std::string>{{r.key, r.value}});
        auto* ads = te->subsystem<lh::AdsSystem>();
        ASSERT_NE(ads, nullptr);
        const std::string key = r.key;
        const lh::ads::AdNetworkConfig& c =
            key.rfind("ads.", 0) == 0 ? ads->mobileAds().config() : ads->net2().config();
        EXPECT_EQ(key.find("fill") != std::string::npos ? c.fill : c.latency, r.used);
        EXPECT_EQ(warningsAbout(te.engine(), r.key), r.warned ? 1 : 0);
    }
}

TEST(SettingValues, AScreenSizeOutsideItsRangeKeepsTheDefault) {
    struct Row {
        const char* width;
        const char* height;
        int usedWidth, usedHeight;
        int warnings;
    };
    const Row rows[] = {
        {"-640", "480", 1280, 480, 1}, {"640", "-1", 640, 720, 1},  {"0", "0", 1280, 720, 2},
        {"1e12", "abc", 1280, 720, 2}, {"800", "600", 800, 600, 0}, {"16384", "1", 16384, 1, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.width) + "x" + r.height);
        lhtest::TestEngine te(
            std::map<std::string, std::string>{{"screen.width", r.width}, {"screen.height", r.height}});
        EXPECT_EQ(te->input().screenWidth, r.usedWidth);
        EXPECT_EQ(te->input().screenHeight, r.usedHeight);
        EXPECT_EQ(warningsAbout(te.engine(), "screen.width") + warningsAbout(te.engine(), "screen.height"), r.warnings);
        ASSERT_TRUE(te->launch());
        te.frames(3);  // the interface lays itself out on that screen without tripping
    }
}

// The player's options: a value of the wrong kind or out of range is one warning naming the
// setting, the value and what is used instead, and the default holds; a value the option can
// take is kept without a word, choices of the player's own included.
TEST(SettingValues, AnOptionsValueThatCannotBeOneKeepsItsDefaultWithAWarning) {
    struct Row {
        const char* key;
        const char* value;
        const char* warning;  // what the one warning says after the key, "" for none
    };
    const Row rows[] = {
        {"video.frameCap", "abc", "is \"abc\"; using OFF (it must be a whole number of frames a second"},
        {"video.frameCap", "-30", "is \"-30\"; using OFF"},
        {"video.frameCap", "144", ""},
        {"ui.textScale", "huge", "is \"huge\"; using NORMAL (it must be a number from 0.5 to 2)"},
        {"ui.textScale", "1.3", ""},
        {"render.quality", "ultra", "is \"ultra\"; using AUTO (it must be one of low, medium, high and custom)"},
        {"render.quality", "medium", ""},
        {"ghost.show", "maybe", "is \"maybe\"; using true (it must be true or false)"},
        {"window.fullscreen", "yes", "is \"yes\"; using OFF (it must be true or false)"},
        {"window.size", "100000x100000", "is \"100000x100000\"; using 1280 x 720 (it must be WIDTHxHEIGHT"},
        {"window.size", "1920x", "is \"1920x\"; using 1280 x 720"},
        {"window.size", "2000x1000", ""},
        {"input.keys.accelerate", "Up|Warp", "is \"Up|Warp\"; using Up / W (\"Warp\" is no key)"},
        {"input.keys.accelerate", "", "is \"\"; using Up / W (it must name up to two keys"},
        {"input.keys.accelerate", "Up|W|S", "is \"Up|W|S\"; using Up / W"},
        {"input.keys.accelerate", "Left Shift|\xc3\x96", ""},
        {"input.keys.horn", "|", ""},
        {"input.pad.pause", "GamepadZ", "is \"GamepadZ\"; using Start (it must name a pad button"},
        {"input.pad.pause", "GamepadButton17", ""},
        {"input.pad.accelerate", "", ""},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.key) + "=" + r.value);
        lhtest::TestEngine te(std::map<std::string, std::string>{{r.key, r.value}});
        const std::string line = "warning: --setting " + std::string(r.key) + " " + r.warning;
        EXPECT_EQ(te->log().countContaining(r.key), *r.warning ? 1 : 0);
        if (*r.warning) EXPECT_EQ(te->log().countContaining(line), 1) << te->log().lines().back();
        EXPECT_EQ(te->settings().has(r.key), !*r.warning) << "a value that cannot be one is dropped";
    }
}

}  // namespace
