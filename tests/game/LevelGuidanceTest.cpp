// SPDX-License-Identifier: MIT
// Guidance and effects: the arrow of each level, the checkpoint chain and its pointer, the smoke.
#include <gtest/gtest.h>

#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "game/flow/LevelsController.h"
#include "game/level/Checkpoint.h"
#include "game/level/CheckpointController.h"
#include "game/level/LookAtTargetController.h"
#include "game/level/generatesmoke.h"
#include "tests/TestEngine.h"

namespace {

// Builds a scene of fifteen hidden objects and a Guide whose fields arrowlvl1 to arrowlvl15 point
// at the arrow of the same number. An arrow that becomes active therefore tells which field
// GetArrowPosition picked.
std::string arrowsScene() {
    std::string objects, fields;
    for (int i = 1; i <= 15; ++i) {
        std::string n = std::to_string(i);
        // Each object ends with a comma because the Guide follows the last one, while each field
        // starts with a comma because "type" stands before the first. Moving either comma would
        // break the JSON.
        objects += R"({"name": "arrow)" + n + R"(", "active": false},)";
        fields += R"(, "arrowlvl)" + n + R"(": "/arrow)" + n + R"(")";
    }
    return R"({"name": "arrows", "objects": [)" + objects +
           R"({"name": "Guide", "components": [{"type": "GetArrowPosition")" + fields + "}]}]}";
}

// Collects the numbers of the active arrows in ascending order, joined by commas, or "" for none.
// A second arrow shown by mistake would give "2,12" and not pass for "2".
std::string shownArrows(lhtest::TestEngine& te) {
    std::string out;
    for (int i = 1; i <= 15; ++i)
        if (te.find("/arrow" + std::to_string(i))->activeSelf()) out += (out.empty() ? "" : ",") + std::to_string(i);
    return out;
}

TEST(GuidanceArrow, EachLevelShowsItsArrow) {
    // Levels 12 to 15 reuse the even arrows: arrow = 2 * (level - 11), so level 13 shows arrow 4.
    // The levels outside 1 to 15 (0, 16 and -1) show nothing.
    const std::pair<int, const char*> cases[] = {{0, ""},    {1, "1"},   {2, "2"},  {5, "5"},  {8, "8"},
                                                 {10, "10"}, {11, "11"}, {12, "2"}, {13, "4"}, {14, "6"},
                                                 {15, "8"},  {16, ""},   {-1, ""}};
    for (auto [level, arrow] : cases) {
        SCOPED_TRACE(level);
        lhtest::TestEngine te;
        // LevelNo is static and does not go away with the engine. It has to be set before the
        // first frame, since the component picks its arrow in its start.
        game::LevelsController::LevelNo = level;
        ASSERT_EQ(te.loadScene(arrowsScene()), "");
        te.frames(1);
        EXPECT_EQ(shownArrows(te), arrow);
    }
    // Without this the last case's -1 would stay set for later tests in the same process.
    game::LevelsController::LevelNo = 0;
}

TEST(GuidanceArrow, AMissingArrowShowsNothing) {
    lhtest::TestEngine te;
    std::string scene = arrowsScene();
    // The 22 characters are the exact length of the text searched for. The quote before arrowlvl4
    // keeps the search from stopping at another field, and if the scene text changes so that it is
    // not found, replace throws.
    scene.replace(scene.find(R"("arrowlvl4": "/arrow4")"), 22, R"("arrowlvl4": null)");
    // Level 13 uses arrow 4, so it reaches the emptied field, while level 4's own number is not
    // involved.
    game::LevelsController::LevelNo = 13;
    ASSERT_EQ(te.loadScene(scene), "");
    te.frames(1);
    EXPECT_EQ(shownArrows(te), "");
    EXPECT_EQ(te->log().countContaining("GetArrowPosition.arrowlvl4 is empty (in start)"), 1);
    game::LevelsController::LevelNo = 0;
}

TEST(CheckpointNotification, HandlersAreAddedRemovedAndCalledAsTheListWasWhenFired) {
    game::Checkpoint::Notification n;
    std::string calls;
    int a = n.add([&] { calls += "a"; });
    // Declared before the handler because the lambda reads it by reference. Its value only matters
    // when the handler fires, and by then add has returned the id.
    int b = 0;
    b = n.add([&] {
        calls += "b";
        n.remove(b);  // removes itself while firing
        n.add([&] { calls += "c"; });
    });
    // The handler added while firing is not part of this round, so calls is "ab" and not "abc".
    n.fire();
    EXPECT_EQ(calls, "ab");
    // This round runs a and the added c, because b took itself out: "ab" plus "ac" gives "abac".
    n.fire();
    EXPECT_EQ(calls, "abac");
    n.remove(a);
    n.remove(a);  // removing twice is harmless
    // Only c is left: b went during the first round and a just now.
    EXPECT_EQ(n.count(), 1);
}

// Three checkpoints that all start active, so a hidden one shows that the controller has run. The
// pointer has smoothing off and therefore faces its target within one frame.
const char* const kChain = R"({
  "name": "chain",
  "objects": [
    {"name": "Truck", "tag": "Player", "position": [0, 0, 0]},
    {"name": "Cone", "tag": "Untagged"},
    {"name": "CP1", "position": [0, 0, 20], "components": [{"type": "Checkpoint"}]},
    {"name": "CP2", "position": [30, 0, 20], "components": [{"type": "Checkpoint"}]},
    {"name": "CP3", "position": [30, 0, -10], "components": [{"type": "Checkpoint"}]},
    {"name": "Pointer", "position": [0, 3, 0], "components": [{"type": "LookAtTargetController", "smooth": false}]},
    {"name": "Chain", "components": [{"type": "CheckpointController", "CheckpointsList": ["/CP1", "/CP2", "/CP3"], "Arrow": "/Pointer"}]}
  ]
})";

// Holds one engine and reads the chain's state from outside: which checkpoints show and what the
// pointer aims at.
class CheckpointChain : public ::testing::Test {
public:
    // May be called again within a test to replace the scene. The single frame lets the components
    // run their start.
    void load(const std::string& scene = kChain) {
        ASSERT_EQ(te.loadScene(scene), "");
        te.frames(1);
    }
    lh::Object& at(const std::string& path) { return *te.find(path); }
    // Calls the trigger handler directly, without physics, so a hidden or distant checkpoint can
    // be entered too. The guard is given the component and the method name.
    void enter(const std::string& cp, const std::string& body = "/Truck") {
        auto* c = at(cp).getComponent<game::Checkpoint>();
        te->guard(c, "onTriggerEnter", [&] { c->onTriggerEnter(at(body)); });
    }
    std::string shownCheckpoints() {
        std::string out;
        for (const char* c : {"CP1", "CP2", "CP3"})
            if (at(std::string("/") + c).activeSelf()) out += (out.empty() ? "" : ",") + std::string(c);
        return out;
    }
    // Name of the object the pointer aims at, or "" when the target is empty or no longer alive.
    std::string target() {
        lh::Object* t = at("/Pointer").getComponent<game::LookAtTargetController>()->Target.getIfAlive();
        return t ? t->name() : "";
    }
    lhtest::TestEngine te;
};

TEST_F(CheckpointChain, EnteringEachInTurnMovesTheChainOnAndThePointerGoesAtTheEnd) {
    load();
    EXPECT_EQ(shownCheckpoints(), "CP1");
    EXPECT_EQ(target(), "CP1");
    // Any body counts, not only the truck.
    enter("/CP1", "/Cone");
    EXPECT_EQ(shownCheckpoints(), "CP2");
    EXPECT_EQ(target(), "CP2");
    te.frames(1);
    // The pointer faces the current checkpoint: 30 m along x and 20 m along z from it.
    EXPECT_NEAR(at("/Pointer").worldRotation().eulerAngles().y, std::atan2(30.0f, 20.0f) * lh::kRadToDeg, 1e-3);
    enter("/CP2");
    EXPECT_EQ(shownCheckpoints(), "CP3");
    enter("/CP3");
    EXPECT_EQ(shownCheckpoints(), "");
    EXPECT_FALSE(at("/Pointer").activeSelf());
    // Past the end the controller still reports the last checkpoint as current, although it is
    // hidden.
    EXPECT_EQ(at("/Chain").getComponent<game::CheckpointController>()->currentCheckpoint(),
              at("/CP3").getComponent<game::Checkpoint>());
    EXPECT_EQ(te->log().countContaining("info: Activate"), 3);
    // Entering again after the end does nothing but log.
    enter("/CP3");
    // The id counts the checkpoints passed, so after three it equals the list's length and must
    // not grow further.
    EXPECT_EQ(at("/Chain").getComponent<game::CheckpointController>()->checkpointId(), 3);
}

TEST_F(CheckpointChain, OnlyTheCurrentCheckpointMovesTheChain) {
    load();
    // Both are entered out of turn while CP1 is current, and the chain must stay where it is.
    enter("/CP3");
    enter("/CP2");
    EXPECT_EQ(shownCheckpoints(), "CP1");
    // Two bodies in the same step: the first entry moves the chain on, the second finds CP1 no
    // longer listened to.
    enter("/CP1");
    enter("/CP1", "/Cone");
    EXPECT_EQ(shownCheckpoints(), "CP2");
    EXPECT_EQ(at("/Chain").getComponent<game::CheckpointController>()->checkpointId(), 1);
    // The listener moves along with the chain: CP1 has lost it and CP2 has exactly one.
    EXPECT_EQ(at("/CP1").getComponent<game::Checkpoint>()->CheckpointActivated.count(), 0);
    EXPECT_EQ(at("/CP2").getComponent<game::Checkpoint>()->CheckpointActivated.count(), 1);
}

TEST_F(CheckpointChain, MissingPiecesStopTheChainAtTheirStep) {
    std::string noArrow = kChain;
    noArrow.replace(noArrow.find(R"("Arrow": "/Pointer")"), 19, R"("Arrow": null)");
    load(noArrow);
    // Every checkpoint was hidden, the first is listened to but never shown.
    EXPECT_EQ(shownCheckpoints(), "");
    EXPECT_EQ(te->log().countContaining("CheckpointController.Arrow is empty (in start)"), 1);
    EXPECT_EQ(at("/CP1").getComponent<game::Checkpoint>()->CheckpointActivated.count(), 1);

    std::string hole = kChain;
    hole.replace(hole.find(R"(["/CP1", "/CP2", "/CP3"])"), 24, R"(["/CP1", null, "/CP3"])");
    te->log().clearMemory();
    load(hole);
    // CP1 was hidden, then the empty entry stopped the hiding before CP3; nothing is current.
    EXPECT_EQ(shownCheckpoints(), "CP2,CP3");
    EXPECT_EQ(te->log().countContaining("CheckpointController.CheckpointsList[1] is empty (in start)"), 1);
    // The start ended at the hole, before the pointer was given a target.
    EXPECT_EQ(target(), "");

    std::string none = kChain;
    none.replace(none.find(R"(["/CP1", "/CP2", "/CP3"])"), 24, "[]");
    load(none);
    EXPECT_EQ(shownCheckpoints(), "CP1,CP2,CP3") << "an empty chain touches nothing";
}

TEST(LookAtTarget, TurnsGraduallyByFrameTimeAndDampingOrAtOnce) {
    lhtest::TestEngine te;
    ASSERT_EQ(te.loadScene(R"({"name": "look", "objects": [
        {"name": "Target", "position": [10, 0, 0]},
        {"name": "Smooth", "components": [{"type": "LookAtTargetController", "Target": "/Target"}]},
        {"name": "Snap", "components": [{"type": "LookAtTargetController", "Target": "/Target", "smooth": false}]},
        {"name": "Idle", "components": [{"type": "LookAtTargetController", "Target": null}]}]})"),
              "");
    // One frame of 0.05 s at a damping of 6 covers 0.05 * 6 = 0.3 of the turn, about 27 of the 90
    // degrees.
    te.frames(1, 0.05f);
    lh::Quat facing = lh::lookRotation({10, 0, 0});
    lh::Quat expected = lh::slerp(lh::Quat{}, facing, 0.05f * 6);
    lh::Quat smooth = te.find("/Smooth")->worldRotation();
    // The turn is about the vertical only, so x and z stay zero and comparing y and w is enough.
    EXPECT_NEAR(smooth.y, expected.y, 1e-4);
    EXPECT_NEAR(smooth.w, expected.w, 1e-4);
    EXPECT_NEAR(te.find("/Snap")->worldRotation().eulerAngles().y, 90, 1e-3);
    EXPECT_NEAR(te.find("/Idle")->worldRotation().w, 1, 1e-6);
    // Each frame leaves 0.7 of the remaining angle, so after 60 more frames practically nothing of
    // the 90 degrees is left.
    te.frames(60, 0.05f);
    EXPECT_NEAR(te.find("/Smooth")->worldRotation().eulerAngles().y, 90, 0.1);
    // Paused: no frame time, no turn.
    te.find("/Target")->setWorldPosition({0, 0, -10});
    te->time().setScale(0);
    te.frames(10, 0.05f);
    EXPECT_NEAR(te.find("/Smooth")->worldRotation().eulerAngles().y, 90, 0.1);
    // Without smoothing the turn does not depend on frame time, so this one follows the moved
    // target even while paused.
    EXPECT_NEAR(te.find("/Snap")->worldRotation().eulerAngles().y, 180, 1e-3);
}

TEST(Smoke, AnyPlayerTagShowsTheSmokeForTwentySecondsOfGameTime) {
    lhtest::TestEngine te;
    ASSERT_EQ(te.loadScene(R"({"name": "smoke", "objects": [
        {"name": "Truck", "tag": "PlayerTruck"}, {"name": "Box", "tag": "Box"},
        {"name": "Smoke", "active": false},
        {"name": "Zone", "components": [{"type": "generatesmoke", "smoke": "/Smoke"}]}]})"),
              "");
    te.frames(1);
    auto* zone = te.find("/Zone")->getComponent<game::generatesmoke>();
    lh::Object& smoke = *te.find("/Smoke");
    zone->onTriggerEnter(*te.find("/Box"));
    EXPECT_FALSE(smoke.activeSelf());
    zone->onTriggerEnter(*te.find("/Truck"));
    EXPECT_TRUE(smoke.activeSelf());
    // Ten seconds into the first entry's twenty, so the second entry's own twenty end at 30 s of
    // game time.
    te.run(10);
    zone->onTriggerEnter(*te.find("/Truck"));  // a second entry while it shows
    te->time().setScale(0);
    te.run(30);  // paused: the smoke stays
    EXPECT_TRUE(smoke.activeSelf());
    te->time().setScale(1);
    // Game time is now 10 + 9.9 = 19.9 s, as the paused 30 s did not count. The next 0.2 s passes
    // the limit.
    te.run(9.9f);
    EXPECT_TRUE(smoke.activeSelf());
    te.run(0.2f);
    EXPECT_FALSE(smoke.activeSelf()) << "hidden 20 s after the first entry";
    // Shown again by hand at 20.1 s. Ten more seconds lead past 30 s, where the second entry's
    // routine is due.
    smoke.setActive(true);
    te.run(10);
    EXPECT_FALSE(smoke.activeSelf()) << "the second entry's routine hides it 20 s after its own entry";
}

}  // namespace
