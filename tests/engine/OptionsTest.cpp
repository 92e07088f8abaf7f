// SPDX-License-Identifier: MIT
// The player's options: a change applies at once and is written to the player's settings file
// beside what the player put there by hand, a new start reads it back, a damaged file costs one
// log line and leaves every option at its default (and is kept aside, not written over), and the
// controls can be rebound, show their conflicts and go back to the defaults.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Audio.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/Object.h"
#include "engine/core/SceneManager.h"
#include "engine/data/Settings.h"
#include "engine/input/DrivingAxes.h"
#include "engine/runtime/EngineAssembly.h"
#include "engine/ui/BindingRow.h"
#include "engine/ui/OptionRow.h"
#include "engine/ui/OptionsMenu.h"
#include "engine/ui/OptionsSystem.h"
#include "engine/ui/UiText.h"
#include "game/Game.h"
#include "tests/TempDir.h"

namespace {

using lhtest::readFile;
using lhtest::writeFile;

// A game started on a data folder, as a process start would.
struct Game {
    explicit Game(const std::filesystem::path& dir, const std::map<std::string, std::string>& overrides = {}) {
        lh::EngineConfig c;
        c.assetsDir = lh::defaultAssetsDir();
        c.dataDir = dir;
        c.logToStderr = false;
        c.settingOverrides = overrides;
        engine = std::make_unique<lh::Engine>(c);
        lh::assembleEngine(*engine);
        game::registerGame(*engine);
    }
    lh::OptionsSystem& options() { return *engine->subsystem<lh::OptionsSystem>(); }
    std::unique_ptr<lh::Engine> engine;
};

TEST(Options, AChangeAppliesAtOnceIsSavedAndComesBackOnTheNextStart) {
    lhtest::TempDir dir;
    const auto file = dir.path / "settings.json";
    writeFile(file, R"({"ads": {"fill": 0.5}, "screen": {"width": 1024}})");
    {
        Game g(dir.path);
        EXPECT_EQ(g.options().value("audio.master"), "1");
        g.options().step("audio.master", -1);
        g.options().step("audio.master", -1);
        EXPECT_FLOAT_EQ(g.engine->audio().playerGain(), 0.8f);
        EXPECT_FLOAT_EQ(g.engine->audio().volume(), 1.0f);  // the game's own volume is not the player's
        g.options().step("audio.music", -1);
        g.options().set("audio.effects", "0.5");
        EXPECT_FLOAT_EQ(g.engine->audio().musicGain(), 0.9f);
        EXPECT_FLOAT_EQ(g.engine->audio().effectsGain(), 0.5f);
        g.options().step("window.fullscreen", 1);
        g.options().set("window.position", "40,60");
    }
    const auto saved = nlohmann::json::parse(readFile(file));
    EXPECT_EQ(saved["ads"]["fill"], 0.5);  // what the player wrote by hand stays
    EXPECT_EQ(saved["screen"]["width"], 1024);
    EXPECT_EQ(saved["audio"]["master"], 0.8);
    EXPECT_EQ(saved["audio"]["music"], 0.9);
    EXPECT_EQ(saved["audio"]["effects"], 0.5);
    EXPECT_EQ(saved["window"]["fullscreen"], true);
    EXPECT_EQ(saved["window"]["position"], "40,60");
    EXPECT_FALSE(std::filesystem::exists(dir.path / "settings.json.tmp"));

    Game again(dir.path);
    EXPECT_EQ(again.engine->log().countContaining("settings"), 0) << "the saved file reads back cleanly";
    EXPECT_EQ(again.options().value("audio.master"), "0.8");
    EXPECT_EQ(again.options().shown("audio.master"), "80%");
    EXPECT_FLOAT_EQ(again.engine->audio().playerGain(), 0.8f);
    EXPECT_EQ(again.options().shown("audio.music"), "90%");
    EXPECT_FLOAT_EQ(again.engine->audio().musicGain(), 0.9f);
    EXPECT_EQ(again.options().shown("audio.effects"), "50%");
    EXPECT_FLOAT_EQ(again.engine->audio().effectsGain(), 0.5f);
    EXPECT_EQ(again.options().value("window.fullscreen"), "true");
    EXPECT_EQ(again.engine->settings().getNumber("ads.fill", 1), 0.5);
}

TEST(Options, ARelaunchReadsTheFileAgain) {
    lhtest::TempDir dir;
    Game g(dir.path);
    ASSERT_TRUE(g.engine->launch());
    g.options().set("ui.textScale", "1.4");
    writeFile(dir.path / "settings.json", R"({"audio": {"master": 0.3}})");
    ASSERT_TRUE(g.engine->relaunch());
    EXPECT_EQ(g.options().value("audio.master"), "0.3");
    EXPECT_FLOAT_EQ(g.engine->audio().playerGain(), 0.3f);
    EXPECT_EQ(g.options().value("ui.textScale"), "1");  // gone from the file: back to its default
}

TEST(Options, ADamagedFileGivesOneLineAndDefaultsAndIsKeptAside) {
    lhtest::TempDir dir;
    const auto file = dir.path / "settings.json";
    writeFile(file, R"({"audio": {"master": 0.2}, "window": )");
    Game g(dir.path);
    EXPECT_EQ(g.engine->log().countContaining("settings.json"), 1);
    EXPECT_EQ(g.engine->log().countContaining("malformed"), 1);
    for (const lh::OptionInfo& o : lh::OptionsSystem::table()) EXPECT_EQ(g.options().value(o.key), o.fallback) << o.key;
    EXPECT_FLOAT_EQ(g.engine->audio().playerGain(), 1.0f);
    // The first change writes a fresh file; what was there is kept beside it.
    g.options().set("audio.master", "0.5");
    EXPECT_EQ(nlohmann::json::parse(readFile(file))["audio"]["master"], 0.5);
    int aside = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir.path))
        if (e.path().filename().string().rfind("settings.json.damaged-", 0) == 0) {
            ++aside;
            EXPECT_EQ(readFile(e.path()), R"({"audio": {"master": 0.2}, "window": )");
        }
    EXPECT_EQ(aside, 1);
}

// The music and effects levels scale the game's own mix of each group (assets/settings.json:
// music 0.6), and everything stays under the game's volume and the player's master volume.
TEST(Options, MusicAndEffectsScaleTheGameMixUnderTheMasterVolume) {
    lhtest::TempDir dir;
    Game g(dir.path);
    lh::Audio& audio = g.engine->audio();
    const lh::Settings& settings = g.engine->settings();
    lh::SoundMix mix = lh::AudioSystem::mixFor(settings, audio);
    EXPECT_FLOAT_EQ(mix.music, 0.6f);
    EXPECT_FLOAT_EQ(mix.effects, 1.0f);
    g.options().set("audio.music", "0.5");
    g.options().step("audio.effects", -1);
    g.options().set("audio.master", "0.8");
    audio.setVolume(0.5f);  // the game's own volume
    mix = lh::AudioSystem::mixFor(settings, audio);
    EXPECT_FLOAT_EQ(mix.music, 0.3f);
    EXPECT_FLOAT_EQ(mix.effects, 0.9f);
    EXPECT_FLOAT_EQ(mix.master, 1.0f);
    EXPECT_FLOAT_EQ(mix.volume, 0.4f);
    audio.setVolume(0);
    EXPECT_FLOAT_EQ(lh::AudioSystem::mixFor(settings, audio).volume, 0.0f) << "the game silences every group";
    EXPECT_FLOAT_EQ(audio.musicGain(), 0.5f) << "and the player's levels are kept for when it speaks again";
}

// A volume of the player's own that is no tenth is kept, shown as a percentage and stepped from;
// one that is no level at all costs one line, and that volume alone starts at its default.
TEST(Options, AVolumeOffTheListIsKeptAndADamagedOneGivesOneLineAndTheDefault) {
    struct Case {
        const char* file;                          // the player's settings.json
        std::map<std::string, std::string> given;  // --setting
        const char* key;
        const char* line;  // the one warning, "" for none
        const char* shown;
    };
    const Case cases[] = {
        {R"({"audio": {"music": 0.65, "effects": 0.4}})", {}, "audio.music", "", "65%"},
        {R"({"audio": {"music": "loud", "effects": 0.4}})",
         {},
         "audio.music",
         "audio.music is \"loud\"; using 100%",
         "100%"},
        {R"({"audio": {"effects": 1.5, "master": 0.4}})", {}, "audio.effects", "audio.effects is \"1.5\"", "100%"},
        {R"({"audio": {"master": -0.2, "effects": 0.4}})", {}, "audio.master", "audio.master is \"-0.2\"", "100%"},
        {R"({"audio": {"effects": 0.4}})",
         {{"audio.music", "nan"}},
         "audio.music",
         "--setting audio.music is \"nan\"",
         "100%"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        lhtest::TempDir dir;
        writeFile(dir.path / "settings.json", c.file);
        Game g(dir.path, c.given);
        EXPECT_EQ(g.options().shown(c.key), c.shown);
        if (*c.line) {
            EXPECT_EQ(g.engine->log().countContaining(c.key), 1);
            EXPECT_EQ(g.engine->log().countContaining(c.line), 1);
            EXPECT_EQ(g.options().value(c.key), "1");
        } else {
            EXPECT_EQ(g.engine->log().countContaining(c.key), 0);
        }
        // The other volumes in the file still hold.
        const float other =
            c.key == std::string("audio.effects") ? g.engine->audio().playerGain() : g.engine->audio().effectsGain();
        EXPECT_FLOAT_EQ(other, 0.4f);
    }
    // Stepping from a level of the player's own goes to the next tenth that way.
    lhtest::TempDir dir;
    writeFile(dir.path / "settings.json", R"({"audio": {"music": 0.65}})");
    Game g(dir.path);
    g.options().step("audio.music", 1);
    EXPECT_EQ(g.options().value("audio.music"), "0.7");
    g.options().set("audio.music", "0.65");
    g.options().step("audio.music", -1);
    EXPECT_EQ(g.options().value("audio.music"), "0.6");
}

TEST(Options, QualityPresetsSetTheirPartsAndAPartSetByHandMakesItCustom) {
    lhtest::TempDir dir;
    Game g(dir.path);
    lh::OptionsSystem& o = g.options();
    EXPECT_EQ(o.shown("render.quality"), "AUTO");
    o.step("render.quality", 1);
    EXPECT_EQ(o.value("render.quality"), "low");
    EXPECT_EQ(o.value("render.scale"), "0.5");
    EXPECT_EQ(o.value("render.shadows"), "false");
    o.step("render.quality", 1);
    o.step("render.quality", 1);
    EXPECT_EQ(o.value("render.quality"), "high");
    o.step("render.quality", 1);  // "custom" is not a preset to step onto
    EXPECT_EQ(o.value("render.quality"), "high");
    o.step("render.shadows", 1);
    EXPECT_EQ(o.value("render.shadows"), "false");
    EXPECT_EQ(o.value("render.quality"), "custom");
    o.step("render.quality", -1);
    EXPECT_EQ(o.value("render.quality"), "high");
    o.step("render.quality", -1);
    o.step("render.quality", -1);
    o.step("render.quality", -1);
    EXPECT_EQ(o.value("render.quality"), "");
    EXPECT_FALSE(g.engine->settings().has("render.scale"));  // automatic: the renderer decides
    o.step("render.quality", -1);                            // the list does not wrap
    EXPECT_EQ(o.shown("render.quality"), "AUTO");
}

// The options pages list every option and every action, each row naming a real one.
TEST(Options, ThePagesHaveARowForEveryOptionAndAction) {
    lhtest::TempDir dir;
    Game g(dir.path);
    ASSERT_TRUE(g.engine->launch());
    ASSERT_TRUE(g.engine->scenes().loadNow(1));
    for (const char* page : {"/OptionsUI/Options", "/OptionsUI/Bindings", "/OptionsUI/Help"})
        g.engine->scenes().find(page)->setActive(true);
    g.engine->frame(1.0f / 60);
    std::vector<lh::Component*> live;
    g.engine->collectLiveComponents(live);
    std::set<std::string> options, actions;
    for (lh::Component* c : live) {
        if (auto* row = dynamic_cast<lh::OptionRow*>(c)) {
            options.insert(row->option);
            EXPECT_EQ(row->value.get().text, g.options().shown(row->option)) << row->option;
        }
        if (auto* row = dynamic_cast<lh::BindingRow*>(c)) actions.insert(row->action);
    }
    for (const lh::OptionInfo& o : lh::OptionsSystem::table()) EXPECT_TRUE(options.count(o.key)) << o.key;
    for (const lh::BindingAction& a : lh::InputBindings::actions()) EXPECT_TRUE(actions.count(a.name)) << a.name;
    EXPECT_EQ(g.engine->log().countContaining("OptionRow"), 0);
    EXPECT_EQ(g.engine->log().countContaining("BindingRow"), 0);
    // The help shows the bindings in force.
    const lh::UiText* help = g.engine->scenes().find("/OptionsUI/Help/Dialog/Text")->getComponent<lh::UiText>();
    ASSERT_NE(help, nullptr);
    EXPECT_NE(help->text.find("PAUSE:  Escape  /  pad Start"), std::string::npos) << help->text;
}

class Bindings : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(g.engine->launch()); }
    void press(const std::string& key) {
        g.engine->input().setKey(key, true);
        g.engine->frame(1.0f / 60);
        g.engine->input().setKey(key, false);
    }
    float throttleWhileHeld(const std::string& key) {
        g.engine->input().setKey(key, true);
        g.engine->frame(1.0f / 60);
        const float t = g.engine->input().throttle;
        g.engine->input().setKey(key, false);
        g.engine->frame(1.0f / 60);
        return t;
    }
    lhtest::TempDir dir;
    Game g{dir.path};
};

TEST_F(Bindings, ARebindTakesTheNextKeyAndTheDrivingFollows) {
    lh::OptionsSystem& o = g.options();
    EXPECT_EQ(throttleWhileHeld("Up"), 1.0f);
    o.beginCapture("accelerate", false, 0);
    press("I");
    EXPECT_FALSE(o.capturing());
    EXPECT_EQ(o.bindings().keys("accelerate")[0], "I");
    EXPECT_EQ(throttleWhileHeld("I"), 1.0f);
    EXPECT_EQ(throttleWhileHeld("Up"), 0.0f);
    EXPECT_EQ(throttleWhileHeld("W"), 1.0f);  // the second key stays
    // Saved, and read back by the next start.
    Game again(dir.path);
    EXPECT_EQ(again.options().bindings().keys("accelerate")[0], "I");
}

TEST_F(Bindings, EscapeGivesUpAPadWaitIgnoresKeysAndConflictsAreNamed) {
    lh::OptionsSystem& o = g.options();
    o.beginCapture("camera", false, 1);
    press("Escape");
    EXPECT_FALSE(o.capturing());
    EXPECT_EQ(o.bindings().keysText("camera"), "C");
    o.beginCapture("camera", true, 0);
    press("X");  // a keyboard key does not bind a pad button
    EXPECT_TRUE(o.capturing());
    press("GamepadX");
    EXPECT_EQ(o.bindings().pad("camera"), "GamepadX");
    EXPECT_EQ(o.bindings().padText("camera"), "X button");
    o.beginCapture("camera", false, 1);
    press("Left");
    EXPECT_EQ(o.bindings().conflicts("camera"), (std::vector<std::string>{"STEER LEFT"}));
    EXPECT_EQ(o.bindings().conflicts("left"), (std::vector<std::string>{"CAMERA"}));
    o.resetBindings();
    EXPECT_TRUE(o.bindings().conflicts("left").empty());
    EXPECT_EQ(o.bindings().keysText("camera"), "C");
    EXPECT_EQ(o.bindings().pad("camera"), "GamepadY");
}

// The horn and the recovery are actions like the others: their defaults, a rebind of each
// (keyboard and pad), the conflicts they make with other actions both ways, and the reset.
TEST_F(Bindings, TheHornAndTheRecoveryRebindShowConflictsAndReset) {
    lh::OptionsSystem& o = g.options();
    lh::Input& in = g.engine->input();
    EXPECT_EQ(o.bindings().keysText("horn"), "H");
    EXPECT_EQ(o.bindings().padText("horn"), "-");
    EXPECT_EQ(o.bindings().keysText("recover"), "R");
    EXPECT_EQ(o.bindings().padText("recover"), "Back");
    o.beginCapture("horn", false, 0);
    press("J");
    o.beginCapture("horn", true, 0);
    press("GamepadX");
    EXPECT_EQ(o.bindings().keysText("horn"), "J");
    in.setKey("J", true);
    EXPECT_TRUE(in.actionDown("horn"));
    in.setKey("J", false);
    in.setKey("H", true);
    EXPECT_FALSE(in.actionDown("horn")) << "H is free once the horn is on J";
    in.setKey("H", false);
    g.engine->frame(1.0f / 60);  // those presses are over before the next wait begins
    struct Case {
        const char* action;
        bool pad;
        const char* key;
        std::vector<std::string> mine, theirs;  // conflicts of the action, and of `other`
        const char* other;
    };
    const Case cases[] = {
        {"camera", false, "R", {"RECOVER TRUCK"}, {"CAMERA"}, "recover"},
        {"recover", true, "GamepadA", {"HANDBRAKE", "CAMERA"}, {"RECOVER TRUCK"}, "handbrake"},
        {"pause", false, "J", {"HORN"}, {"PAUSE"}, "horn"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action);
        o.beginCapture(c.action, c.pad, 1);
        press(c.key);
        EXPECT_EQ(o.bindings().conflicts(c.action), c.mine);
        EXPECT_EQ(o.bindings().conflicts(c.other), c.theirs);
    }
    // Saved, and the help names what is bound now.
    Game again(dir.path);
    EXPECT_EQ(again.options().bindings().keysText("horn"), "J");
    EXPECT_EQ(again.options().bindings().pad("recover"), "GamepadA");
    const std::string help = lh::OptionsMenu::helpFor(again.options().bindings());
    EXPECT_NE(help.find("HORN:  J  /  pad X button"), std::string::npos) << help;
    EXPECT_NE(help.find("RECOVER TRUCK:  R  /  pad A button"), std::string::npos) << help;
    o.resetBindings();
    EXPECT_TRUE(o.bindings().conflicts("recover").empty());
    EXPECT_EQ(o.bindings().keysText("horn"), "H");
    EXPECT_EQ(o.bindings().pad("horn"), "");
    EXPECT_EQ(o.bindings().pad("recover"), "GamepadBack");
}

}  // namespace
