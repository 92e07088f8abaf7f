// SPDX-License-Identifier: MIT
// The failure objects fed contact reports as physics delivers them: the exact tags, the count
// that never resets, the threshold of 101, the advert on cargo failures only.
#include <gtest/gtest.h>

#include "engine/ads/AdsSystem.h"
#include "engine/core/Audio.h"
#include "engine/core/Time.h"
#include "game/GameSounds.h"
#include "game/level/LevelFail.h"
#include "game/level/getrucklevelfail.h"
#include "tests/TestEngine.h"

namespace {

// Water and River point at the same panel, which starts inactive, so its own active flag is what
// tells a failure. Two bodies carry the tag "Box" to feed one count from different objects, while
// "Boxes", "box" and "PlayerTruck" are near misses for an exact tag match. Lava has no panel at
// all.
const char* const kScene = R"({
  "name": "failures",
  "objects": [
    {"name": "Box", "tag": "Box"},
    {"name": "Box2", "tag": "Box"},
    {"name": "Truck", "tag": "Player"},
    {"name": "Crate", "tag": "Boxes"},
    {"name": "LowerBox", "tag": "box"},
    {"name": "PlayerTruck", "tag": "PlayerTruck"},
    {"name": "FailPanel", "active": false},
    {"name": "Water", "components": [{"type": "LevelFail", "levelFailPanel": "/FailPanel", "hzStop": 1}]},
    {"name": "River", "components": [{"type": "getrucklevelfail", "levelFailPanel": "/FailPanel"}]},
    {"name": "Lava", "components": [{"type": "getrucklevelfail", "levelFailPanel": null}]}
  ]
})";

class Failure : public ::testing::Test {
public:
    // The order matters: the engine is launched and runs a frame before the scene replaces what
    // the launch loaded, and one more frame passes before a test calls into the new objects.
    void SetUp() override {
        ASSERT_TRUE(te->launch());
        te.frames(1);
        ASSERT_EQ(te.loadScene(kScene), "");
        te.frames(1);
    }
    // Both lookups dereference their result unchecked, so the path must exist in the loaded scene
    // and the object must carry the component asked for.
    lh::Object& at(const std::string& path) { return *te.find(path); }
    template <class T> T& on(const std::string& path) { return *at(path).getComponent<T>(); }
    // n contact-stay reports of `body` against the failure object, inside the callback boundary.
    template <class T> void touch(const std::string& failure, const std::string& body, int n = 1) {
        T& f = on<T>(failure);
        // Each report gets its own guard, so an error raised by one is logged under the callback's
        // name and the loop still delivers the next.
        for (int i = 0; i < n; ++i) te->guard(&f, "onCollisionStay", [&] { f.onCollisionStay(at(body)); });
    }
    bool failed() { return at("/FailPanel").activeSelf(); }
    // One request raises either the load counter or the show counter, so their sum grows by one
    // per request. Tests compare it with a value taken beforehand, not with zero.
    int interstitialRequests() {
        auto& ads = te->subsystem<lh::AdsSystem>()->mobileAds();
        return *ads.counter("interstitial.loads") + *ads.counter("interstitial.shows");
    }

    lhtest::TestEngine te;
};

// The count stands at 100 after the first batch and nothing has happened; the next report makes it
// 101 and fails the level. Two more from the other box bring it to 103 and the requests to 1 + 2 =
// 3.
TEST_F(Failure, CargoFailsOnTheHundredAndFirstReport) {
    int before = interstitialRequests();
    touch<game::LevelFail>("/Water", "/Box", 100);
    EXPECT_FALSE(failed());
    EXPECT_FLOAT_EQ(te->time().scale(), 1);
    EXPECT_EQ(interstitialRequests(), before);
    touch<game::LevelFail>("/Water", "/Box");
    EXPECT_TRUE(failed());
    EXPECT_FLOAT_EQ(te->time().scale(), 0);
    EXPECT_EQ(interstitialRequests(), before + 1);
    // Every later report repeats the failure, and so asks again.
    touch<game::LevelFail>("/Water", "/Box2", 2);
    EXPECT_EQ(interstitialRequests(), before + 3);
    EXPECT_EQ(on<game::LevelFail>("/Water").timer, 103);
}

TEST_F(Failure, OnlyExactTagsCount) {
    // 150 reports are well past the threshold, so a tag wrongly accepted would show the panel as
    // well as move the count.
    for (const char* body : {"/Crate", "/LowerBox", "/Truck", "/PlayerTruck"})
        touch<game::LevelFail>("/Water", body, 150);
    EXPECT_EQ(on<game::LevelFail>("/Water").timer, 0);
    // The truck is left out here because its tag, "Player", is the one River does count.
    for (const char* body : {"/Box", "/PlayerTruck", "/Crate"}) touch<game::getrucklevelfail>("/River", body, 150);
    EXPECT_EQ(on<game::getrucklevelfail>("/River").timer, 0);
    EXPECT_FALSE(failed());
}

TEST_F(Failure, SeparateContactsAndSeveralBoxesAddToOneCount) {
    // Two short contacts of 60 reports each: the level is lost during the second.
    touch<game::LevelFail>("/Water", "/Box", 60);
    // Five frames without contact must leave the 60 in place: 60 + 40 = 100 is still short, and
    // one more fails. A count that began again would stand at only 41 by then.
    te.frames(5);
    touch<game::LevelFail>("/Water", "/Box2", 40);
    EXPECT_FALSE(failed());
    touch<game::LevelFail>("/Water", "/Box2", 1);
    EXPECT_TRUE(failed());
}

TEST_F(Failure, TheTruckFailsWithoutAnAdvert) {
    int before = interstitialRequests();
    touch<game::getrucklevelfail>("/River", "/Truck", 100);
    EXPECT_FALSE(failed());
    touch<game::getrucklevelfail>("/River", "/Truck");
    EXPECT_TRUE(failed());
    EXPECT_FLOAT_EQ(te->time().scale(), 0);
    // Reports 102 to 106 repeat the failure, which must not bring a request either.
    touch<game::getrucklevelfail>("/River", "/Truck", 5);
    EXPECT_EQ(interstitialRequests(), before);
}

TEST_F(Failure, AMissingPanelStillStopsTime) {
    // The first 100 reports never reach the panel, so the empty reference is logged once, by the
    // 101st. Time is at 0 even so, which means the stop does not depend on the panel being there.
    touch<game::getrucklevelfail>("/Lava", "/Truck", 101);
    EXPECT_FLOAT_EQ(te->time().scale(), 0);
    EXPECT_FALSE(failed());
    EXPECT_EQ(te->log().countContaining("getrucklevelfail.levelFailPanel is empty (in onCollisionStay)"), 1);
}

TEST_F(Failure, ACountSetInTheSceneIsWhereCountingStarts) {
    ASSERT_EQ(te.loadScene(R"({"name": "f", "objects": [{"name": "Box", "tag": "Box"}, {"name": "P", "active": false},
        {"name": "Water", "components": [{"type": "LevelFail", "levelFailPanel": "/P", "timer": 99}]}]})"),
              "");
    te.frames(1);
    auto& f = on<game::LevelFail>("/Water");
    // From 99 this report makes 100, which is not yet a failure; the next makes 101.
    f.onCollisionStay(at("/Box"));
    EXPECT_FALSE(at("/P").activeSelf());
    f.onCollisionStay(at("/Box"));
    EXPECT_TRUE(at("/P").activeSelf());
}

// The failure sting is asked for once, when the panel first shows, however many reports follow.
TEST_F(Failure, TheStingIsAskedForOnce) {
    struct Row {
        const char* failure;
        const char* body;
        bool cargo;
    };
    const Row rows[] = {{"/Water", "/Box", true}, {"/River", "/Truck", false}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.failure);
        // Both rows use the same panel and the sting depends on it first showing, so it is hidden
        // again before River's turn. Cues left from earlier are drained too.
        at("/FailPanel").setActive(false);
        te->audio().takeCues([](lh::SoundCue) {});
        if (r.cargo) touch<game::LevelFail>(r.failure, r.body, 100);
        else touch<game::getrucklevelfail>(r.failure, r.body, 100);
        EXPECT_EQ(te->audio().pendingCues(), 0u);
        // These are reports 101 to 104: four failures in a row, of which the first alone finds the
        // panel hidden.
        if (r.cargo) touch<game::LevelFail>(r.failure, r.body, 4);
        else touch<game::getrucklevelfail>(r.failure, r.body, 4);
        int stings = 0;
        // A foreign cue adds 100, so a sum of 1 means exactly one sting and nothing else.
        te->audio().takeCues([&](lh::SoundCue c) { stings += c == game::cues::levelFailed ? 1 : 100; });
        EXPECT_EQ(stings, 1);
    }
}

}  // namespace
