// SPDX-License-Identifier: MIT
// The house-advert rotation shared by the exit panel and the main menu: its phases and counter
// over time, a fresh start each time the exit panel opens, a stopped clock holding it, a missing
// panel ending it, and the menu opened on level selection running none.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/SceneManager.h"
#include "game/ads/ExitAds.h"
#include "game/flow/MainUI.h"
#include "game/flow/PlayUI.h"
#include "tests/TestEngine.h"

namespace {

using game::ExitAds;
using game::MainUI;

const char* kExitPanel = R"({"name": "exit", "objects": [
    {"name": "ExitPanel", "components": [{"type": "ExitAds", "Ad1": "/ExitPanel/Ad1", "Ad2": "/ExitPanel/Ad2", "Ad3": %AD3%}],
     "children": [{"name": "Ad1", "active": false}, {"name": "Ad2"}, {"name": "Ad3"}]}]})";

std::string exitPanel(const std::string& ad3 = "\"/ExitPanel/Ad3\"") {
    std::string s = kExitPanel;
    return s.replace(s.find("%AD3%"), 5, ad3);
}

// Which of the three panels under `parent` show, as "1", "2", "3" joined ("" for none).
std::string shownUnder(lhtest::TestEngine& te, const std::string& parent) {
    std::string out;
    for (char n : {'1', '2', '3'})
        if (te.find(parent + "/Ad" + n)->activeSelf()) out += n;
    return out;
}

class AdRotation : public ::testing::Test {
protected:
    void SetUp() override { te->registry().restoreLaunchValues(); }
    std::string shown() { return shownUnder(te, "/ExitPanel"); }
    lhtest::TestEngine te;
};

TEST_F(AdRotation, EachPanelShowsForThreeSecondsInTurn) {
    ExitAds::adCounter = 7;  // whatever an earlier scene left
    ASSERT_EQ(te.loadScene(exitPanel()), "");
    // Up at once, inside the enabling call, before any wait.
    EXPECT_EQ(shown(), "1");
    EXPECT_EQ(ExitAds::adCounter, 2);
    struct Row {
        float at;  // seconds since the panel opened
        const char* shown;
        int counter;
    };
    const Row rows[] = {{2.9f, "1", 2}, {3.1f, "2", 3}, {5.9f, "2", 3},  {6.1f, "3", 3},
                        {8.9f, "3", 3}, {9.1f, "1", 2}, {12.1f, "2", 3}, {18.1f, "1", 2}};
    float now = 0;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.at);
        te.run(r.at - now);
        now = r.at;
        EXPECT_EQ(shown(), r.shown);
        EXPECT_EQ(ExitAds::adCounter, r.counter);
    }
}

TEST_F(AdRotation, OpeningThePanelAgainStartsFromTheFirstAdvert) {
    ASSERT_EQ(te.loadScene(exitPanel()), "");
    te.run(4);
    EXPECT_EQ(shown(), "2");
    te.find("/ExitPanel")->setActive(false);
    te.run(10);
    // The rotation ended with the panel, which keeps what it showed.
    EXPECT_EQ(shown(), "2");
    EXPECT_EQ(ExitAds::adCounter, 3);
    te.find("/ExitPanel")->setActive(true);
    EXPECT_EQ(shown(), "1");
    EXPECT_EQ(ExitAds::adCounter, 2);
    te.run(2.9f);
    EXPECT_EQ(shown(), "1");
    te.run(0.2f);
    EXPECT_EQ(shown(), "2");
}

TEST_F(AdRotation, AStoppedClockHoldsThePanelThatIsShowing) {
    ASSERT_EQ(te.loadScene(exitPanel()), "");
    te.run(1);
    te->time().setScale(0);
    te.run(20);
    EXPECT_EQ(shown(), "1");
    EXPECT_EQ(ExitAds::adCounter, 2);
    te->time().setScale(1);
    te.run(1.9f);
    EXPECT_EQ(shown(), "1");
    te.run(0.2f);
    EXPECT_EQ(shown(), "2");
}

TEST_F(AdRotation, AMissingPanelEndsTheRotationWhereItIsNeeded) {
    ASSERT_EQ(te.loadScene(exitPanel("null")), "");
    // Ad2 was hidden before the step that needs Ad3; Ad1 never came up.
    EXPECT_EQ(shown(), "3");
    EXPECT_EQ(ExitAds::adCounter, 1);
    te.run(10);
    EXPECT_EQ(shown(), "3");
    int errors = 0;
    for (auto& l : te->log().lines())
        if (l.find("error: MissingReference: ExitAds.Ad3 is empty (in adCounterr)") != std::string::npos) ++errors;
    EXPECT_EQ(errors, 1);
}

class MenuRotation : public ::testing::Test {
protected:
    void SetUp() override { te->registry().restoreLaunchValues(); }
    void openMenu() {
        ASSERT_TRUE(te->scenes().loadNow(1));
        te.frames(1);
    }
    std::string shown() { return shownUnder(te, "/MenuCanvas/MainPanel/Adverts"); }
    lhtest::TestEngine te;
};

TEST_F(MenuRotation, AMenuOpenedOnLevelSelectionRunsNoRotation) {
    game::PlayUI::levelselectionOn = 1;
    MainUI::adCounter = 3;
    openMenu();
    EXPECT_EQ(MainUI::adCounter, 1);
    EXPECT_EQ(game::PlayUI::levelselectionOn, 0);
    te.run(10);
    EXPECT_EQ(MainUI::adCounter, 1);
    EXPECT_EQ(shown(), "1");  // as the scene gives them
    // Back to the main panel through the garage: the adverts still stand still.
    auto& menu = *te.find("/MenuCanvas")->getComponent<MainUI>();
    menu.onBackLevelSelection();
    te.run(4);
    EXPECT_EQ(MainUI::adCounter, 1);
    EXPECT_EQ(shown(), "1");
}

TEST_F(MenuRotation, OpeningTheMenuAgainNeverSpeedsTheRotationUp) {
    for (int i = 0; i < 3; ++i) {
        openMenu();
        te.run(1.5f);
    }
    EXPECT_EQ(shown(), "1");
    te.run(1.4f);
    EXPECT_EQ(shown(), "1");
    te.run(0.2f);
    EXPECT_EQ(shown(), "2");
    te.run(2.8f);
    EXPECT_EQ(shown(), "2");
    EXPECT_EQ(MainUI::adCounter, 3);
}

}  // namespace
