// SPDX-License-Identifier: MIT
// Start-up of the game: the ad manager's rules and operations, the Levels singleton, carry-over
// values across a relaunch.
#include <gtest/gtest.h>

#include "engine/ads/AdsSystem.h"
#include "engine/store/Prefs.h"
#include "engine/ui/ImmediateGui.h"
#include "game/ads/AdManager1.h"
#include "game/ads/ExitAds.h"
#include "game/flow/Levels.h"
#include "game/flow/LevelsController.h"
#include "game/flow/MainUI.h"
#include "game/flow/PlayUI.h"
#include "game/world/switchcontrols.h"
#include "tests/TestEngine.h"

namespace {

using game::AdManager1;

// Runs the launched game and checks the state that spans its scenes: the ad manager, the Levels
// instance and static values that a relaunch has to reset. Most ad checks read running totals from
// the ad system through counter(), which dereferences the result, so the name must be one the ad
// system knows. The totals build up within an engine, so their expected values depend on the order
// of the calls before them. Loads take simulated time, which is why the tests run 1.1 seconds
// before they expect an advert to be ready.
int counter(lhtest::TestEngine& te, const char* name) {
    return *te->subsystem<lh::AdsSystem>()->mobileAds().counter(name);
}

TEST(AdManager, StartUpLoadsAnInterstitialAndPutsUpABannerThatStaysAcrossLoads) {
    lhtest::TestEngine te;
    ASSERT_TRUE(te->launch());
    te.frames(1);
    EXPECT_EQ(counter(te, "interstitial.loads"), 1);
    EXPECT_EQ(counter(te, "banner.views"), 1);
    te.run(1.1f);
    EXPECT_EQ(counter(te, "banner.visible"), 1);
    EXPECT_EQ(counter(te, "interstitial.loaded"), 1);
    // The round goes back through scene 0, where the manager first started, so a second manager or
    // banner made there would raise the totals.
    for (int i : {1, 2, 0, 1}) {
        te->scenes().load(i);
        te.frames(2);
    }
    EXPECT_EQ(counter(te, "banner.views"), 1);
    EXPECT_EQ(counter(te, "banner.visible"), 1);
    // The manager found in the scene and the one behind the static instance have to be the same
    // object after all four loads.
    EXPECT_EQ(AdManager1::instance.getIfAlive(), te->scenes().find("/AdManager1")->getComponent<AdManager1>());
}

TEST(AdManager, InterstitialCycle) {
    // The latency is set here because the steps below depend on whether a load has had its second
    // to complete.
    lhtest::TestEngine te(std::map<std::string, std::string>{{"ads.latency", "1"}, {"ads.showSeconds", "0"}});
    ASSERT_TRUE(te->launch());
    te.frames(1);
    AdManager1& m = AdManager1::instance.get();
    // Before the first load completes: nothing shown, the pending interstitial replaced.
    m.showInterstitial();
    EXPECT_EQ(counter(te, "interstitial.shows"), 0);
    // The load from start-up plus the one that replaced it; a request that finds nothing ready
    // costs a load and shows nothing.
    EXPECT_EQ(counter(te, "interstitial.loads"), 2);
    te.run(1.1f);
    m.showInterstitial();
    EXPECT_EQ(counter(te, "interstitial.shows"), 1);
    // Right after a shown advert: nothing shown, a fresh load started.
    m.showInterstitial();
    EXPECT_EQ(counter(te, "interstitial.shows"), 1);
    // The shown advert is used up, so the second request in a row starts load three instead of
    // showing again.
    EXPECT_EQ(counter(te, "interstitial.loads"), 3);
    // Closing starts no load; the handlers log their line on opening and on closing.
    te.frames(1);
    te->subsystem<lh::AdsSystem>()->mobileAds().closeInterstitial();
    te.frames(2);
    EXPECT_EQ(counter(te, "interstitial.loads"), 3);
    EXPECT_EQ(te->log().countContaining("OnAdLoaded event received."), 2);
    // Gives load three, started by the request before the closing, time to complete; the next
    // request can then show it as the second advert.
    te.run(1.1f);
    m.showInterstitial();
    EXPECT_EQ(counter(te, "interstitial.shows"), 2);
}

TEST(AdManager, FailedLoadsAreNotRetriedUntilTheNextRequest) {
    lhtest::TestEngine te(std::map<std::string, std::string>{{"ads.fill", "0"}});
    ASSERT_TRUE(te->launch());
    // Three seconds leave ample time for an automatic retry to appear; the total staying at 1
    // shows there is none.
    te.run(3);
    EXPECT_EQ(counter(te, "interstitial.loads"), 1);
    EXPECT_EQ(counter(te, "banner.visible"), 0);
    AdManager1::instance->showInterstitial();
    // The request itself starts the second load, and as nothing was ready the number of shows
    // stays 0.
    EXPECT_EQ(counter(te, "interstitial.loads"), 2);
    EXPECT_EQ(counter(te, "interstitial.shows"), 0);
}

TEST(AdManager, DeveloperPanelButtons) {
    lhtest::TestEngine te;
    ASSERT_TRUE(te->launch());
    te.frames(1);
    auto* gui = te->subsystem<lh::ImmediateGui>();
    EXPECT_TRUE(gui->lastPass().empty());  // isDebug is off in the start scene
    AdManager1::instance->isDebug = true;
    te.frames(1);
    struct Row {
        const char* label;
        float x, y;
    };
    // In drawing order, the left column from top to bottom and then the right. Rows are 80 apart
    // and buttons 60 high, which leaves a gap of 20.
    const Row rows[] = {{"Load Full", 20, 0},  {"Load Video", 20, 80},  {"Show Banner", 20, 160},
                        {"Show Full", 200, 0}, {"Show Video", 200, 80}, {"Hide Banner", 200, 160}};
    // An assertion that stops the test, because the loop below indexes six entries.
    ASSERT_EQ(gui->lastPass().size(), 6u);
    for (size_t i = 0; i < 6; ++i) {
        SCOPED_TRACE(rows[i].label);
        EXPECT_EQ(gui->lastPass()[i].label, rows[i].label);
        EXPECT_EQ(gui->lastPass()[i].x, rows[i].x);
        EXPECT_EQ(gui->lastPass()[i].y, rows[i].y);
        EXPECT_EQ(gui->lastPass()[i].width, 100);
        EXPECT_EQ(gui->lastPass()[i].height, 60);
    }
    // Lets the start-up interstitial finish loading, so the two load buttons are pressed with an
    // advert already in hand.
    te.run(1.1f);
    int loads = counter(te, "interstitial.loads");
    // A queued press takes effect when the panel is next drawn, so a frame has to run before the
    // totals are read.
    gui->queuePress("Load Full");
    gui->queuePress("Load Video");
    te.frames(1);
    EXPECT_EQ(counter(te, "interstitial.loads"), loads);
    // Two banners up; "Hide Banner" hides only the newer one.
    gui->queuePress("Show Banner");
    te.frames(1);
    te.run(1.1f);
    // The banner from start-up and the one from the button; after hiding, one is visible and one
    // hidden, which still makes two.
    EXPECT_EQ(counter(te, "banner.views"), 2);
    EXPECT_EQ(counter(te, "banner.visible"), 2);
    gui->queuePress("Hide Banner");
    te.frames(1);
    EXPECT_EQ(counter(te, "banner.visible"), 1);
    EXPECT_EQ(counter(te, "banner.hidden"), 1);
    gui->queuePress("Show Full");
    te.frames(1);
    // No interstitial was loaded since start-up, so this is the advert from the first load being
    // shown.
    EXPECT_EQ(counter(te, "interstitial.shows"), 1);
}

TEST(AdManager, ChannelRuleAndOpenMenuScene) {
    struct Row {
        int channel;
        const char* after;
    };
    // Channels 0, 1 and 2 clear the address given in the scene; 3 and -1 lie on either side of
    // that range and keep it.
    const Row rows[] = {{0, ""}, {1, ""}, {2, ""}, {3, "https://x"}, {-1, "https://x"}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.channel);
        // A new engine per row, so the manager of one channel is gone before the next is loaded.
        lhtest::TestEngine te;
        ASSERT_EQ(
            te.loadScene(
                R"({"objects": [{"name": "M", "components": [{"type": "AdManager1", "AllCommonUrl": "https://x", "channelName": )" +
                std::to_string(r.channel) + "}]}]}"),
            "");
        EXPECT_EQ(AdManager1::instance->AllCommonUrl, r.after);
    }
    lhtest::TestEngine te;
    ASSERT_TRUE(te->launch());
    te.frames(1);
    AdManager1& m = AdManager1::instance.get();
    // Both sequences are under way together, but only the first gets to log its call.
    m.startSequence("OpenMenuScene", m.OpenMenuScene(1, true));
    m.startSequence("OpenMenuScene", m.OpenMenuScene(2, false));
    te.run(3);
    // The first count takes the line with either value and the second only True; both being 1
    // means the single line came from the first sequence.
    EXPECT_EQ(te->log().countContaining("-------- CallToOpenMenuScene IsFromXml="), 1);
    EXPECT_EQ(te->log().countContaining("-------- CallToOpenMenuScene IsFromXml=True"), 1);
    EXPECT_TRUE(m.IsMenuLoaded);
    EXPECT_EQ(te->scenes().activeIndex(), 0);  // it loads no scene
}

TEST(Levels, SecondCopyDestroysItselfAtOnceAndInstanceMakesOneOnDemand) {
    lhtest::TestEngine te;
    ASSERT_TRUE(te->launch());
    // The reference is good only while scene 0 is loaded, since the instance goes with its scene;
    // nothing below uses it after the load.
    game::Levels& first = game::Levels::Instance(te.engine());
    EXPECT_EQ(first.object().name(), "LevelsManager");
    EXPECT_EQ(&game::Levels::Instance(te.engine()), &first);
    lh::Object* other = te->scenes().active().createObject("Other");
    other->addComponent<game::Levels>();
    // Checked before a frame runs, so the copy must have destroyed its object while the component
    // was being added.
    EXPECT_TRUE(other->isDestroyed());
    EXPECT_EQ(game::Levels::current(), &first);
    // The instance goes with its scene; the next use makes a new one.
    te->scenes().load(1);
    te.frames(1);
    // current() only looks, while Instance() creates, so the check for none has to come before the
    // next use.
    EXPECT_EQ(game::Levels::current(), nullptr);
    EXPECT_NE(&game::Levels::Instance(te.engine()), nullptr);
}

TEST(CarryOver, RelaunchRestoresLaunchValuesAndKeepsTheStore) {
    lhtest::TestEngine te;
    ASSERT_TRUE(te->launch());
    te->prefs().setInt("Level5", 1);
    // These are static and would outlive the engine's scenes. Each is set to something other than
    // its launch value, so one that the relaunch missed would show.
    game::LevelsController::LevelNo = 7;
    game::PlayUI::levelselectionOn = 1;
    game::MainUI::adCounter = 3;
    game::ExitAds::adCounter = 2;
    game::switchcontrols::flag = true;
    ASSERT_TRUE(te->relaunch());
    EXPECT_EQ(game::LevelsController::LevelNo, 0);
    EXPECT_EQ(game::PlayUI::levelselectionOn, 0);
    // Both advert counters start at 1, not 0, so clearing everything to zero would not restore the
    // launch state.
    EXPECT_EQ(game::MainUI::adCounter, 1);
    EXPECT_EQ(game::ExitAds::adCounter, 1);
    EXPECT_FALSE(game::switchcontrols::flag);
    // The store is the exception: what was saved before the relaunch has to be there after it.
    EXPECT_EQ(te->prefs().getInt("Level5"), 1);
    EXPECT_EQ(te->scenes().activeIndex(), 0);
    te.frames(1);
    EXPECT_EQ(counter(te, "interstitial.loads"), 1);  // a new process: fresh SDK, fresh manager
}

}  // namespace
