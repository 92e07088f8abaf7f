// SPDX-License-Identifier: MIT
// The proof that every level can be played as its brief says: the careful autopilot, starting
// where the level really starts (no `place`), wins each one with all its cargo on board, within
// the level's par time and after at least a minute of driving; the reckless one (far too fast,
// braking at the last moment) spills cargo or loses most of them. Also the brief each level shows.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/ScenarioHooks.h"
#include "engine/core/SceneManager.h"
#include "engine/input/DrivingAxes.h"
#include "engine/physics/VehicleController.h"
#include "engine/ui/UiText.h"
#include "game/flow/LevelsController.h"
#include "game/level/Autopilot.h"
#include "game/level/LevelCatalogue.h"
#include "game/level/LevelSession.h"
#include "tests/TestEngine.h"

namespace {

using game::Autopilot;

const int kLevels[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12, 13, 14, 15};

struct Drive {
    Autopilot::Outcome outcome;
    float par = 0;
};

// Plays level `n` by autopilot in the real gameplay scene until it is won or lost.
Drive play(int n, Autopilot::Mode mode) {
    lhtest::TestEngine te;
    game::LevelSession& session = *te->subsystem<game::LevelSession>();
    session.autopilot = mode;
    Drive d;
    if (!te->launch()) return d;
    te.frames(1);
    game::LevelsController::LevelNo = n;
    te->scenes().loadNow(2);
    te.frames(1);
    if (const auto* level = game::LevelCatalogue::of(te.engine()).find(n)) d.par = level->par;
    // The autopilot gives up by itself at three times par; the cap only guards a broken scene.
    for (int f = 0; f < 60 * 60 * 10 && !session.autopilotOutcome.done; ++f) te.frames(1);
    d.outcome = session.autopilotOutcome;
    game::LevelsController::LevelNo = 0;
    return d;
}

class CarefulAutopilot : public ::testing::TestWithParam<int> {};

TEST_P(CarefulAutopilot, WinsFromTheRealStartWithAllCargoWithinParAfterAMinuteOrMore) {
    Drive d = play(GetParam(), Autopilot::Mode::Careful);
    const Autopilot::Outcome& o = d.outcome;
    ASSERT_TRUE(o.done);
    EXPECT_TRUE(o.won) << o.line();
    EXPECT_EQ(o.cargoOn, o.cargoAll) << o.line();
    EXPECT_EQ(o.recoveries, 0) << o.line();
    ASSERT_GT(d.par, 0) << "the level has a par time";
    EXPECT_LE(o.seconds, d.par) << o.line();
    EXPECT_GE(o.seconds, 60) << "a level is a drive of a minute or more: " << o.line();
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, CarefulAutopilot, ::testing::ValuesIn(kLevels),
                         [](const ::testing::TestParamInfo<int>& i) { return "Level" + std::to_string(i.param); });

TEST(RecklessAutopilot, SpillsCargoOrLosesOnMostLevels) {
    int spoilt = 0;
    std::string lines;
    for (int n : kLevels) {
        Autopilot::Outcome o = play(n, Autopilot::Mode::Reckless).outcome;
        ASSERT_TRUE(o.done) << "level " << n;
        lines += o.line() + "\n";
        if (!o.won || o.cargoOn < o.cargoAll || o.recoveries > 0) ++spoilt;
    }
    EXPECT_GT(spoilt, 14 / 2) << lines;
}

TEST(Autopilot, StaysIdleUnlessSwitchedOn) {
    lhtest::TestEngine te;
    ASSERT_TRUE(te->launch());
    te.frames(1);
    game::LevelsController::LevelNo = 1;
    ASSERT_TRUE(te->scenes().loadNow(2));
    te.run(3);
    EXPECT_FALSE(te->subsystem<game::LevelSession>()->autopilotOutcome.done);
    EXPECT_FLOAT_EQ(te->subsystem<lh::DrivingAxes>()->current().throttle, 0);
    EXPECT_LT(lh::distance(te.find("/Truck")->worldPosition(), te.find("/World/StartingPoint")->worldPosition()), 0.5f);
    game::LevelsController::LevelNo = 0;
}

TEST(Autopilot, GivesUpATruckThatCannotGetOnLongBeforeThreeTimesPar) {
    // A truck without pull: backing off does not help either, so it gives up as stuck.
    lhtest::TestEngine te;
    game::LevelSession& session = *te->subsystem<game::LevelSession>();
    session.autopilot = Autopilot::Mode::Careful;
    ASSERT_TRUE(te->launch());
    te.frames(1);
    game::LevelsController::LevelNo = 1;
    ASSERT_TRUE(te->scenes().loadNow(2));
    te.frames(1);
    te.find("/Truck")->getComponent<lh::VehicleController>()->engineTorque = 0;
    // It stands on the start road, short of the level's line: off the road must not end it first.
    te.find("/Autopilot")->getComponent<Autopilot>()->offRoadLimit = 1000;
    for (int f = 0; f < 60 * 200 && !session.autopilotOutcome.done; ++f) te.frames(1);
    game::LevelsController::LevelNo = 0;
    const Autopilot::Outcome& o = session.autopilotOutcome;
    ASSERT_TRUE(o.done);
    EXPECT_FALSE(o.won);
    EXPECT_EQ(o.reason, "stuck") << o.line();
    EXPECT_LT(o.seconds, 90) << o.line();
}

TEST(Autopilot, SaysWhichFailureEndedTheLevel) {
    // Level 2's water bottles tipped into its sand pit as it sets off: the cargo rule ends the
    // drive, and the line says where the cargo lies.
    lhtest::TestEngine te;
    game::LevelSession& session = *te->subsystem<game::LevelSession>();
    session.autopilot = Autopilot::Mode::Careful;
    ASSERT_TRUE(te->launch());
    te.frames(1);
    game::LevelsController::LevelNo = 2;
    ASSERT_TRUE(te->scenes().loadNow(2));
    te.frames(1);
    lh::Object* pit = te.find("/Levels/Level02/SandPit");
    ASSERT_NE(pit, nullptr);
    lh::Vec3 top = pit->worldPosition();
    top.y = te->hooks().colliderBounds(*pit)->max.y;
    int i = 0;
    for (auto& bottle : te.find("/Truck/WaterBottles")->children()) {
        bottle->setWorldPosition(top + lh::Vec3{(i++ - 1) * 1.6f, 0.5f, 0});
        te->hooks().zeroVelocities(*bottle);
    }
    for (int f = 0; f < 60 * 30 && !session.autopilotOutcome.done; ++f) te.frames(1);
    game::LevelsController::LevelNo = 0;
    const Autopilot::Outcome& o = session.autopilotOutcome;
    ASSERT_TRUE(o.done);
    EXPECT_FALSE(o.won);
    EXPECT_EQ(o.reason, "cargo in SandPit") << o.line();
}

TEST(Autopilot, GivesUpALevelWithNoRoadToFollow) {
    // Level 11 cannot be chosen and has no layout, so no road line.
    Autopilot::Outcome o = play(11, Autopilot::Mode::Careful).outcome;
    ASSERT_TRUE(o.done);
    EXPECT_FALSE(o.won);
    EXPECT_EQ(o.reason, "no road line");
}

TEST(Autopilot, TheResultLineSaysHowTheLevelEnded) {
    Autopilot::Outcome won;
    won.won = won.done = true;
    won.level = 4;
    won.seconds = 83.26f;
    won.cargoOn = won.cargoAll = 1;
    EXPECT_EQ(won.line(), "level 4: won in 83.26 s, cargo 1/1, recoveries 0");
    Autopilot::Outcome lost;
    lost.done = true;
    lost.level = 1;
    lost.seconds = 41;
    lost.cargoOn = 1;
    lost.cargoAll = 3;
    lost.reason = "cargo in Pond";
    EXPECT_EQ(lost.line(), "level 1: lost (cargo in Pond) after 41.00 s, cargo 1/3, recoveries 0");
}

// The brief of the level: across the top as the level starts, gone after six seconds of game
// time, and in the pause panel; level 12 has one though it has no level object, level 11 none.
TEST(LevelBrief, ShowsAsTheLevelStartsAndStaysInThePausePanel) {
    struct Case {
        int level;
        const char* contains;  // "" for no brief
    };
    const Case cases[] = {
        {1, "pond"}, {4, "push the wreck into the garage"}, {9, "carrier's deck"}, {12, "plain"}, {11, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        lhtest::TestEngine te;
        ASSERT_TRUE(te->launch());
        te.frames(1);
        game::LevelsController::LevelNo = c.level;
        ASSERT_TRUE(te->scenes().loadNow(2));
        te.frames(2);
        lh::Object* banner = te.find("/LevelUI/BriefBanner");
        auto* pause = te.find("/LevelUI/PausePanel/Dialog/Brief")->getComponent<lh::UiText>();
        ASSERT_NE(banner, nullptr);
        std::string text = banner->getComponent<lh::UiText>()->text;
        if (!*c.contains) {
            EXPECT_FALSE(banner->activeSelf());
            EXPECT_EQ(pause->text, "");
            continue;
        }
        EXPECT_TRUE(banner->activeSelf());
        EXPECT_NE(text.find(c.contains), std::string::npos) << text;
        EXPECT_EQ(pause->text, text);
        te.run(5.5f);
        EXPECT_TRUE(banner->activeSelf());
        te.run(1.0f);
        EXPECT_FALSE(banner->activeSelf());
        EXPECT_EQ(pause->text, text) << "the pause panel keeps it";
    }
    game::LevelsController::LevelNo = 0;
}

}  // namespace
