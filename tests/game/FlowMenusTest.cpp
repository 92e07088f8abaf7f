// SPDX-License-Identifier: MIT
// The level interface's panels and the menus' scene wiring: every Home, Next and Restart button
// of the pause, completion and failure panels leads where the in-level menu says; the objects
// other parts of the game bind to are where they are promised; loadObjects places one copy; and
// a reference the scene leaves empty stops a menu step where it is needed.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Input.h"
#include "engine/core/ScenarioHooks.h"
#include "engine/core/SceneManager.h"
#include "game/flow/LevelsController.h"
#include "game/flow/MainUI.h"
#include "game/flow/PlayUI.h"
#include "tests/TestEngine.h"

namespace {

using game::PlayUI;

class LevelInterface : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(te->launch());  // the start scene brings the ad manager, kept from then on
        te.frames(1);
        openLevel();
    }
    void openLevel() {
        game::LevelsController::LevelNo = 4;
        ASSERT_TRUE(te->scenes().loadNow(2));
        te.frames(1);
    }
    std::string click(const std::string& path) {
        lh::Object* o = te.find(path);
        if (!o) return "no object " + path;
        return te->hooks().click(*o).value_or("");
    }
    lhtest::TestEngine te;
};

TEST_F(LevelInterface, EveryWayOutOfTheLevelLeadsWhereItShould) {
    struct Row {
        const char* panel;
        const char* button;
        int scene;
        int levelselectionOn;
    };
    const Row rows[] = {
        {"/LevelUI/PausePanel", "/LevelUI/PausePanel/Dialog/HomeButton", 0, 0},
        {"/LevelUI/PausePanel", "/LevelUI/PausePanel/Dialog/RestartButton", 2, 0},
        {"/LevelUI/LevelCompletePanel", "/LevelUI/LevelCompletePanel/Dialog/HomeButton", 0, 0},
        {"/LevelUI/LevelCompletePanel", "/LevelUI/LevelCompletePanel/Dialog/NextButton", 1, 1},
        {"/LevelUI/LevelCompletePanel", "/LevelUI/LevelCompletePanel/Dialog/RestartButton", 2, 0},
        {"/LevelUI/LevelFailPanel", "/LevelUI/LevelFailPanel/Dialog/HomeButton", 0, 0},
        {"/LevelUI/LevelFailPanel", "/LevelUI/LevelFailPanel/Dialog/RestartButton", 2, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.button);
        openLevel();
        PlayUI::levelselectionOn = 0;
        EXPECT_EQ(click(r.button), "not active in the hierarchy");  // the panels start hidden
        te.find(r.panel)->setActive(true);
        te->time().setScale(0);  // as a finish, a failure or the pause leaves it
        EXPECT_EQ(click(r.button), "");
        // Restart leaves the clock to the reloaded level's set-up; the others run it again.
        EXPECT_EQ(te->time().scale(), r.scene == 2 ? 0.0f : 1.0f);
        EXPECT_EQ(PlayUI::levelselectionOn, r.levelselectionOn);
        te.frames(1);
        EXPECT_EQ(te->scenes().activeIndex(), r.scene);
        EXPECT_EQ(game::LevelsController::LevelNo, 4);
        te->time().setScale(1);
    }
}

TEST_F(LevelInterface, TheObjectsOtherPartsBindToAreThere) {
    // The finish and failure components show these; the control switch hides the two groups.
    for (const char* path : {"/LevelUI/LevelCompletePanel", "/LevelUI/LevelCompleteBanner", "/LevelUI/LevelFailPanel",
                             "/LevelUI/PausePanel"}) {
        SCOPED_TRACE(path);
        ASSERT_NE(te.find(path), nullptr);
        EXPECT_FALSE(te.find(path)->activeSelf());
    }
    for (const char* path : {"/LevelUI/Controls/Pedals", "/LevelUI/Controls/Steering", "/LevelUI/SwitchControlsButton",
                             "/LevelUI/PauseButton"}) {
        SCOPED_TRACE(path);
        ASSERT_NE(te.find(path), nullptr);
        EXPECT_TRUE(te.find(path)->activeInHierarchy());
    }
    EXPECT_EQ(click("/LevelUI/SwitchControlsButton"), "");
    EXPECT_FALSE(te.find("/LevelUI/Controls/Pedals")->activeSelf());
    EXPECT_FALSE(te.find("/LevelUI/Controls/Steering")->activeSelf());
    // The pause button works only until the pause panel covers it; it stays pressable by path.
    EXPECT_EQ(click("/LevelUI/PauseButton"), "");
    EXPECT_TRUE(te.find("/LevelUI/PausePanel")->activeSelf());
    EXPECT_EQ(te->time().scale(), 0.0f);
}

TEST_F(LevelInterface, TheTopMostPanelTakesTheTap) {
    // The pause button sits at the top-right corner; with the pause panel up, its backdrop is
    // over the button, so a tap there pauses no second time.
    auto tap = [&](float x, float y) {
        te->input().setTouches({lh::Touch{0, {x, y}, lh::TouchPhase::Began}});
        te.frames(1);
        te->input().setTouches({lh::Touch{0, {x, y}, lh::TouchPhase::Ended}});
        te.frames(1);
        te->input().clearTouches();
    };
    tap(1210, 655);
    EXPECT_TRUE(te.find("/LevelUI/PausePanel")->activeSelf());
    EXPECT_EQ(te->time().scale(), 0.0f);
    te->time().setScale(0.5f);  // tells whether the button ran again
    tap(1210, 655);
    EXPECT_EQ(te->time().scale(), 0.5f);
    tap(640, 420);  // the resume button, in the middle of the dialog
    EXPECT_FALSE(te.find("/LevelUI/PausePanel")->activeSelf());
    EXPECT_EQ(te->time().scale(), 1.0f);
}

TEST(LoadObjects, PlacesOneCopyOfTheTemplateWhereTheTemplateStands) {
    lhtest::TestEngine te;
    ASSERT_EQ(te.loadScene(R"({"name": "s", "objects": [
        {"name": "Crate", "position": [3, 1, -2], "rotation": [0, 90, 0], "children": [{"name": "Lid"}]},
        {"name": "Spawner", "components": [{"type": "loadObjects", "objects": "/Crate"}]},
        {"name": "Broken", "components": [{"type": "loadObjects", "objects": null}]}]})"),
              "");
    te.frames(3);
    int copies = 0;
    for (auto& root : te->scenes().active().roots()) {
        if (root->name() != "Crate(Clone)") continue;
        ++copies;
        EXPECT_NEAR(root->worldPosition().x, 3, 1e-5);
        EXPECT_NEAR(root->worldPosition().z, -2, 1e-5);
        EXPECT_NEAR(root->worldRotation().eulerAngles().y, 90, 1e-3);
        EXPECT_NE(root->findChild("Lid"), nullptr);
    }
    EXPECT_EQ(copies, 1);
    int errors = 0;
    for (auto& l : te->log().lines())
        if (l.find("error: MissingReference: loadObjects.objects is empty (in start)") != std::string::npos) ++errors;
    EXPECT_EQ(errors, 1);
}

TEST(MainMenuScene, AnEmptyReferenceStopsTheStepThatNeedsIt) {
    lhtest::TestEngine te;
    ASSERT_TRUE(te->launch());
    te.frames(1);
    // The garage's back button on a menu without a loading panel: the garage closes and the
    // interstitial is asked for, then the sequence stops: the main panel never comes back.
    ASSERT_EQ(te.loadScene(R"({"name": "m", "objects": [
        {"name": "Menu", "components": [{"type": "MainUI", "mainPanel": "/Main", "colorPanel": "/Colour", "loadingpanel": null,
                                          "LevelselectionPanel": "/Levels", "Ad1": "/Ad1", "Ad2": "/Ad2", "Ad3": "/Ad3"}]},
        {"name": "Main"}, {"name": "Colour"}, {"name": "Levels"}, {"name": "Ad1"}, {"name": "Ad2"}, {"name": "Ad3"}]})",
                           1),
              "");
    te.frames(1);
    auto* menu = te.find("/Menu")->getComponent<game::MainUI>();
    menu->onPlay();
    double loads = *te->hooks().adsCounter("interstitial.loads") + *te->hooks().adsCounter("interstitial.shows");
    te->guard(menu, "onBack", [&] { te->registry().call(*menu, "onBack", std::nullopt); });
    te.run(4);
    EXPECT_FALSE(te.find("/Colour")->activeSelf());
    EXPECT_FALSE(te.find("/Main")->activeSelf());
    EXPECT_EQ(*te->hooks().adsCounter("interstitial.loads") + *te->hooks().adsCounter("interstitial.shows"), loads + 1);
    int errors = 0;
    for (auto& l : te->log().lines())
        if (l.find("error: MissingReference: MainUI.loadingpanel is empty (in fromGarageToMenu)") != std::string::npos)
            ++errors;
    EXPECT_EQ(errors, 1);
}

}  // namespace
