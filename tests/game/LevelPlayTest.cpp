// Levels played through real physics in the real gameplay scene: the truck driven along level 1 to
// its finish, every finish kind reached by the body it waits for, both failure kinds set off by
// bodies lying on them, the smoke zone and the checkpoint chain passed by the truck.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/ads/AdsSystem.h"
#include "engine/core/Input.h"
#include "engine/core/ScenarioHooks.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/physics/PathMover.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/VehicleController.h"
#include "engine/physics/RoadLine.h"
#include "engine/store/Prefs.h"
#include "game/flow/LevelsController.h"
#include "game/level/LevelFail.h"
#include "game/level/getrucklevelfail.h"
#include "tests/TestEngine.h"

namespace {

constexpr const char* kComplete = "/LevelUI/LevelCompletePanel";
constexpr const char* kBanner = "/LevelUI/LevelCompleteBanner";
constexpr const char* kFail = "/LevelUI/LevelFailPanel";

class Play : public ::testing::Test {
public:
    void TearDown() override {
        game::LevelsController::LevelNo = 0;
        for (const char* k : {"Up", "Down", "Left", "Right"}) te->input().setKey(k, false);
    }

    void start(int level) {
        ASSERT_TRUE(te->launch());
        te.frames(1);
        game::LevelsController::LevelNo = level;
        ASSERT_TRUE(te->scenes().loadNow(2));
        te.frames(1);
        truck = te.find("/Truck");
    }
    lh::Object& at(const std::string& path) {
        lh::Object* o = te.find(path);
        if (!o) throw std::runtime_error("no object " + path);
        return *o;
    }
    bool shown(const std::string& path) { return at(path).activeInHierarchy(); }
    // As the scenario command `place`: the truck (body too) at an object, at rest.
    void place(lh::Object& o, const std::string& at_) {
        lh::Object& where = at(at_);
        o.setWorldPosition(where.worldPosition());
        o.setWorldRotation(where.worldRotation());
        te->hooks().zeroVelocities(o);
    }
    int interstitialRequests() {
        auto& ads = te->subsystem<lh::AdsSystem>()->mobileAds();
        return *ads.counter("interstitial.loads") + *ads.counter("interstitial.shows");
    }
    float speed() { return truck->getComponent<lh::VehicleController>()->speedKmh(); }
    // The centre line of the level's road: both ends of each piece, in the order they were laid.
    std::vector<lh::Vec3> roadOf(const std::string& level) {
        std::vector<lh::Vec3> pts;
        for (auto& c : at(level).children()) {
            // A ramp lies on a road piece of its own length, so the pieces alone give the line.
            if (c->name().rfind("Road", 0) != 0) continue;
            lh::Vec3 half = c->worldRotation().rotate({0, 0, c->localScale().z / 2});
            pts.push_back(c->worldPosition() - half);
            pts.push_back(c->worldPosition() + half);
        }
        return pts;
    }
    // The level's road line (the line the generator lays through its road, over the bridges and
    // into the garage), with the careful speed at each point in `limits`.
    std::vector<lh::Vec3> roadLineOf(const std::string& level) {
        auto* line = at(level + "/RoadLine").getComponent<lh::RoadLine>();
        limits = line->speeds;
        return line->points;
    }
    // Drives with the arrow keys as a player would: steers towards the next point ahead and holds
    // the speed near `kmh` (or the point's limit in `limits`, when lower), until `done` holds or
    // `seconds` of game time have passed.
    bool drive(const std::vector<lh::Vec3>& pts, float kmh, float seconds, const std::function<bool()>& done) {
        size_t next = 0;
        lh::Input& in = te->input();
        bool reached = false;
        for (int f = 0; f < static_cast<int>(seconds * 60) && !(reached = done()); ++f) {
            lh::Vec3 p = truck->worldPosition(), fw = truck->worldRotation().rotate({0, 0, 1});
            while (next < pts.size()) {
                lh::Vec3 d = pts[next] - p;
                if (std::hypot(d.x, d.z) > 7 && d.x * fw.x + d.z * fw.z > 0) break;
                ++next;
            }
            lh::Vec3 target = next < pts.size() ? pts[next] : p + fw * 20.0f;
            float limit = next < limits.size() && limits.size() == pts.size() ? std::min(kmh, limits[next]) : kmh;
            float want = std::atan2(target.x - p.x, target.z - p.z), have = std::atan2(fw.x, fw.z);
            float err = std::remainder(want - have, 2 * lh::kPi) * lh::kRadToDeg;
            in.setKey("Right", err > 2);
            in.setKey("Left", err < -2);
            in.setKey("Up", speed() < limit);
            in.setKey("Down", speed() > limit + 8);
            te.frames(1);
        }
        for (const char* k : {"Up", "Down", "Left", "Right"}) in.setKey(k, false);
        limits.clear();
        return reached;
    }
    int errorLines() {
        int n = 0;
        for (auto& l : te->log().lines())
            if (l.rfind("error:", 0) == 0) {
                ADD_FAILURE() << l;
                ++n;
            }
        return n;
    }

    lhtest::TestEngine te;
    lh::Object* truck = nullptr;
    std::vector<float> limits;  // km/h per point of the next drive; empty: none
};

TEST_F(Play, LevelOneDrivesFromTheStartToTheFinishOnTheKeyboard) {
    start(1);
    int before = interstitialRequests();
    bool done = drive(roadOf("/Levels/Level01"), 40, 90, [&] { return shown(kComplete); });
    ASSERT_TRUE(done) << "stopped at " << truck->worldPosition().x << ", " << truck->worldPosition().z;
    EXPECT_EQ(te->prefs().getInt("Level2", 0), 1);
    EXPECT_FLOAT_EQ(te->time().scale(), 0);
    EXPECT_EQ(interstitialRequests(), before + 1);
    // The logs rode along on the bed.
    for (auto& log : at("/Truck/WoodenLogs").children())
        EXPECT_GT(log->worldPosition().y, truck->worldPosition().y) << log->name();
    EXPECT_EQ(errorLines(), 0);
}

// Every general-finish level can be driven from its start along its own road to its finish, with
// its cargo on board: no gap, step or wall in the way.
TEST_F(Play, EveryLevelCanBeDrivenAlongItsRoadToItsFinish) {
    struct Case {
        int level;
        const char* layout;
    };
    const Case cases[] = {{2, "/Levels/Level02"},  {3, "/Levels/Level03"},  {5, "/Levels/Level05"},
                          {6, "/Levels/Level06"},  {7, "/Levels/Level07"},  {8, "/Levels/Level08"},
                          {10, "/Levels/Level10"}, {13, "/Levels/Level13"}, {14, "/Levels/Level14"},
                          {15, "/Levels/Level15"}};
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        start(c.level);
        // Along the road line, which keeps to the bridge over level 5's river and slows for the
        // hairpins, fords and bumps.
        std::vector<lh::Vec3> pts = roadLineOf(c.layout);
        bool done = drive(pts, 35, 240, [&] { return shown(kComplete); });
        EXPECT_TRUE(done) << "stopped at " << truck->worldPosition().x << ", " << truck->worldPosition().y << ", "
                          << truck->worldPosition().z << (shown(kFail) ? ", the level lost" : "");
        EXPECT_EQ(errorLines(), 0);
    }
}

// Put down in its finish zone, the truck completes the level: the zone's own entry report.
TEST_F(Play, EveryGeneralFinishCompletesWhenTheTruckArrives) {
    struct Case {
        int level;
        const char* finish;
        const char* key;  // nullptr: the last level writes none
    };
    const Case cases[] = {
        {1, "/Levels/Level01/Finish", "Level2"},
        {2, "/Guidance/arrowlvl2/SharedFinish", "Level3"},
        {3, "/Levels/Level03/Finish", "Level4"},
        {5, "/Levels/Level05/Finish", "Level6"},
        {6, "/Levels/Level06/Finish", "Level7"},
        {7, "/Levels/Level07/Finish", "Level8"},
        {8, "/Levels/Level08/Finish", "Level9"},
        {10, "/Levels/Level10/Finish", "Level11"},
        {12, "/Guidance/arrowlvl2/SharedFinish", "Level13"},
        {13, "/Levels/Level13/Finish", "Level14"},
        {14, "/Levels/Level14/Finish", "Level15"},
        {15, "/Levels/Level15/Finish", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        start(c.level);
        te.frames(20);
        place(*truck, c.finish);
        te.run(0.4f);
        EXPECT_FALSE(shown(kComplete)) << "half a second passes first";
        te.run(0.3f);
        EXPECT_TRUE(shown(kComplete));
        EXPECT_FLOAT_EQ(te->time().scale(), 0);
        for (int n = 2; n <= 15; ++n) {
            std::string k = "Level" + std::to_string(n);
            EXPECT_EQ(te->prefs().getInt(k, 0), c.key && k == c.key ? 1 : 0) << k;
        }
        for (int n = 2; n <= 15; ++n) te->prefs().deleteKey("Level" + std::to_string(n));
        EXPECT_EQ(errorLines(), 0);
    }
}

TEST_F(Play, LevelTwelveFinishesOnTheBareGroundAtLevelTwosDestination) {
    // No level object: the truck leaves the start road and crosses the open ground.
    start(12);
    lh::Vec3 goal = at("/Guidance/arrowlvl2/SharedFinish").worldPosition();
    std::vector<lh::Vec3> pts{{0, 0, 30}, goal};
    bool done = drive(pts, 35, 120, [&] { return shown(kComplete); });
    ASSERT_TRUE(done) << "stopped at " << truck->worldPosition().x << ", " << truck->worldPosition().z;
    EXPECT_LT(truck->worldPosition().y, 0.5f) << "it drove on the ground, not on a road";
    EXPECT_EQ(te->prefs().getInt("Level13", 0), 1);
}

TEST_F(Play, TheCrashedCarPushedIntoTheGarageFinishesLevelFour) {
    start(4);
    te.frames(20);
    place(*truck, "/Levels/Level04/PushApproach");
    lh::Object& wreck = at("/Levels/Level04/CrashedCar");
    bool done = drive(roadOf("/Levels/Level04"), 15, 60, [&] { return !wreck.activeSelf(); });
    ASSERT_TRUE(done) << "the car stands at " << wreck.worldPosition().x << ", " << wreck.worldPosition().z;
    // Swapped at once: the repaired car inside, the garage camera instead of the truck's.
    EXPECT_TRUE(shown("/Levels/Level04/GarageCar"));
    EXPECT_FALSE(shown("/Truck/CameraRig/MainCamera"));
    EXPECT_TRUE(shown("/Levels/Level04/GarageCam"));
    EXPECT_FALSE(shown(kComplete));
    te.run(1.05f);
    EXPECT_TRUE(shown(kComplete));
    EXPECT_TRUE(shown(kBanner));
    EXPECT_EQ(te->prefs().getInt("Level5", 0), 1);
    EXPECT_FLOAT_EQ(te->time().scale(), 1) << "the game runs on behind the garage panels";
    EXPECT_EQ(errorLines(), 0);
}

TEST_F(Play, DrivingOntoTheCarrierFreezesTheTruckStopsTheCarrierAndFinishesLevelNine) {
    start(9);
    te.frames(20);
    place(*truck, "/Levels/Level09/PierApproach");
    lh::Object& carrier = at("/Levels/Level09/AircraftCarrier");
    lh::Vec3 ahead = truck->worldPosition() + truck->worldRotation().rotate({0, 0, 60});
    bool done = drive({ahead}, 15, 30, [&] { return truck->getComponent<lh::RigidBody>()->isKinematic(); });
    ASSERT_TRUE(done) << "the truck stands at " << truck->worldPosition().z;
    EXPECT_FALSE(carrier.getComponent<lh::PathMover>()->enabled());
    lh::Vec3 carrierAt = carrier.worldPosition(), truckAt = truck->worldPosition();
    te->input().setKey("Up", true);
    te.run(1.9f);
    EXPECT_NEAR(lh::distance(carrier.worldPosition(), carrierAt), 0, 1e-3) << "the carrier has stopped";
    EXPECT_NEAR(lh::distance(truck->worldPosition(), truckAt), 0, 1e-3) << "the truck is held, throttle or not";
    EXPECT_FALSE(shown(kComplete));
    te.run(0.2f);
    EXPECT_TRUE(shown(kComplete));
    EXPECT_TRUE(shown(kBanner));
    EXPECT_EQ(te->prefs().getInt("Level10", 0), 1);
    EXPECT_FLOAT_EQ(te->time().scale(), 1);
    EXPECT_EQ(errorLines(), 0);
}

// Cargo lying on a failure object: one report per physics step and box, the 101st fails the level.
TEST_F(Play, CargoOnTheWaterFailsAfterAHundredReportsAndThreeBoxesFailThreeTimesAsFast) {
    auto stepsToFail = [&](int level, const std::string& water, const std::string& group, int boxes) {
        start(level);
        te.frames(20);
        auto& fail = *at(water).getComponent<game::LevelFail>();
        lh::Vec3 top = at(water).worldPosition();
        auto bounds = te->hooks().colliderBounds(at(water));
        top.y = bounds->max.y;
        auto& kids = at(group).children();
        for (int i = 0; i < boxes; ++i) {
            lh::Object& box = *kids[static_cast<size_t>(i)];
            // Side by side, each resting on the water on its own.
            box.setWorldPosition(top + lh::Vec3{(i - 1) * 1.6f, 0.5f, 0});
            box.setWorldRotation({});
            te->hooks().zeroVelocities(box);
        }
        int before = interstitialRequests();
        for (int f = 0; f < 400 && !shown(kFail); ++f) te.frames(1);
        EXPECT_TRUE(shown(kFail));
        EXPECT_FLOAT_EQ(te->time().scale(), 0);
        EXPECT_GE(fail.timer, 101);
        EXPECT_EQ(interstitialRequests() - before, fail.timer - 100) << "one request per report from the 101st on";
        return fail.timer / boxes;
    };
    int one = stepsToFail(2, "/Levels/Level02/SandPit", "/Truck/WaterBottles", 1);
    int three = stepsToFail(2, "/Levels/Level02/SandPit", "/Truck/WaterBottles", 3);
    // Landing takes a few steps either way; the count is what matters.
    EXPECT_NEAR(one, 101, 2);
    EXPECT_NEAR(three, 34, 2);
}

TEST_F(Play, TheTruckInTheRiverFailsWithoutAnAdvertButTheBridgeCarriesItOver) {
    start(5);
    te.frames(20);
    place(*truck, "/Levels/Level05/BridgeApproach");
    lh::Vec3 across = truck->worldPosition() + truck->worldRotation().rotate({0, 0, 30});
    bool over = drive({across}, 20, 20, [&] { return truck->worldPosition().z > across.z - 8; });
    EXPECT_TRUE(over);
    EXPECT_GT(truck->worldPosition().y, 3.5f) << "still on the causeway";
    EXPECT_EQ(at("/Levels/Level05/River").getComponent<game::getrucklevelfail>()->timer, 0);

    start(5);
    te.frames(20);
    place(*truck, "/Levels/Level05/RiverApproach");
    int before = interstitialRequests();
    lh::Vec3 ahead = truck->worldPosition() + truck->worldRotation().rotate({0, 0, 30});
    bool failed = drive({ahead}, 20, 20, [&] { return shown(kFail); });
    ASSERT_TRUE(failed) << "the truck stands at y " << truck->worldPosition().y;
    EXPECT_FLOAT_EQ(te->time().scale(), 0);
    EXPECT_EQ(interstitialRequests(), before);
    EXPECT_EQ(at("/Levels/Level05/River").getComponent<game::getrucklevelfail>()->timer, 101);
}

TEST_F(Play, DrivingThroughTheSmokeZoneShowsTheSmokeForTwentySeconds) {
    start(7);
    te.frames(20);
    EXPECT_FALSE(shown("/Levels/Level07/Smoke"));
    place(*truck, "/Levels/Level07/SmokeZone");
    te.frames(3);
    EXPECT_TRUE(shown("/Levels/Level07/Smoke"));
    te.run(19.5f);
    EXPECT_TRUE(shown("/Levels/Level07/Smoke"));
    te.run(0.6f);
    EXPECT_FALSE(shown("/Levels/Level07/Smoke"));
}

TEST_F(Play, TheCheckpointsOfLevelThreeMoveOnAsTheTruckDrivesThrough) {
    start(3);
    auto current = [&] {
        std::string out;
        for (int i = 1; i <= 3; ++i)
            if (shown("/Levels/Level03/Checkpoint" + std::to_string(i))) out += std::to_string(i);
        return out;
    };
    EXPECT_EQ(current(), "1");
    EXPECT_TRUE(shown("/Levels/Level03/Signpost"));
    // The order in which checkpoints show ("-": none left).
    std::string last = current(), seen = last;
    bool done = drive(roadOf("/Levels/Level03"), 30, 90, [&] {
        std::string now = current();
        if (now != last) seen += now.empty() ? "-" : now;
        last = now;
        return shown(kComplete);
    });
    ASSERT_TRUE(done);
    EXPECT_EQ(seen, "123-");
    EXPECT_FALSE(shown("/Levels/Level03/Signpost")) << "the pointer goes with the last checkpoint";
    EXPECT_EQ(te->log().countContaining("info: Activate"), 3);
}

}  // namespace
