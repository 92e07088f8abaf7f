// The player's options: a change applies at once and is written to the player's settings file
// beside what the player put there by hand, a new start reads it back, a damaged file costs one
// log line and leaves every option at its default (and is kept aside, not written over), and the
// controls can be rebound, show their conflicts and go back to the defaults.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Audio.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/Object.h"
#include "engine/core/SceneManager.h"
#include "engine/data/Settings.h"
#include "engine/input/DrivingAxes.h"
#include "engine/runtime/Platform.h"
#include "engine/ui/BindingRow.h"
#include "engine/ui/OptionRow.h"
#include "engine/ui/OptionsSystem.h"
#include "engine/ui/UiText.h"
#include "game/Game.h"
#include "tests/TempDir.h"

namespace {

void writeFile(const std::filesystem::path& p, const std::string& text) { std::ofstream(p) << text; }
std::string readFile(const std::filesystem::path& p) {
    std::ifstream in(p);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A game started on a data folder, as a process start would.
struct Game {
    explicit Game(const std::filesystem::path& dir) {
        lh::EngineConfig c;
        c.assetsDir = lh::defaultAssetsDir();
        c.dataDir = dir;
        c.logToStderr = false;
        engine = std::make_unique<lh::Engine>(c);
        lh::installPlatform(*engine);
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
        g.options().step("window.fullscreen", 1);
        g.options().set("window.position", "40,60");
    }
    const auto saved = nlohmann::json::parse(readFile(file));
    EXPECT_EQ(saved["ads"]["fill"], 0.5);  // what the player wrote by hand stays
    EXPECT_EQ(saved["screen"]["width"], 1024);
    EXPECT_EQ(saved["audio"]["master"], 0.8);
    EXPECT_EQ(saved["window"]["fullscreen"], true);
    EXPECT_EQ(saved["window"]["position"], "40,60");
    EXPECT_FALSE(std::filesystem::exists(dir.path / "settings.json.tmp"));

    Game again(dir.path);
    EXPECT_EQ(again.engine->log().countContaining("settings"), 0) << "the saved file reads back cleanly";
    EXPECT_EQ(again.options().value("audio.master"), "0.8");
    EXPECT_EQ(again.options().shown("audio.master"), "80%");
    EXPECT_FLOAT_EQ(again.engine->audio().playerGain(), 0.8f);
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

}  // namespace
