// SPDX-License-Identifier: MIT
// Levels played through real physics in the real gameplay scene: the truck driven along level 1 to
// its finish (and at full throttle into its pond), every finish kind reached by the body it waits
// for, both failure kinds set off by bodies lying on them, the road's shoulders and the solid
// scenery, the smoke zone and the checkpoint chain passed by the truck, and its wheels on it when a
// level moves it to its start point.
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
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PathMover.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/RoadLine.h"
#include "engine/physics/VehicleController.h"
#include "engine/physics/VehicleRecovery.h"
#include "engine/scene/MeshRenderer.h"
#include "engine/scene/Terrain.h"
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
            if (c->name().rfind("Road", 0) != 0 || c->getComponent<lh::RoadLine>()) continue;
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
    // The layout object of a level number ("/Levels/Level07" for level 7).
    static std::string levelPath(int level) {
        char b[32];
        std::snprintf(b, sizeof b, "/Levels/Level%02d", level);
        return b;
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
    // The road line's careful speeds, capped at 30 km/h, through the hairpin down to the farmyard.
    bool done = drive(roadLineOf("/Levels/Level01"), 30, 150, [&] { return shown(kComplete); });
    ASSERT_TRUE(done) << "stopped at " << truck->worldPosition().x << ", " << truck->worldPosition().z;
    EXPECT_EQ(te->prefs().getInt("Level2", 0), 1);
    EXPECT_FLOAT_EQ(te->time().scale(), 0);
    EXPECT_EQ(interstitialRequests(), before + 1);
    // The logs rode along on the bed: every one between the rails.
    lh::Quat inverse = truck->worldRotation().conjugate();
    for (auto& log : at("/Truck/WoodenLogs").children()) {
        EXPECT_GT(log->worldPosition().y, truck->worldPosition().y) << log->name();
        lh::Vec3 local = inverse.rotate(log->worldPosition() - truck->worldPosition());
        EXPECT_LT(std::fabs(local.x), 1.1f) << log->name();
        EXPECT_LT(local.y, 1.6f) << log->name();
    }
    EXPECT_EQ(errorLines(), 0);
}

// Full throttle into level 1's first bend: the top logs slide off over the outer rail into the pond
// beside the bend, and lying there they fail the level by the cargo rule.
TEST_F(Play, FullThrottleIntoLevelOnesFirstBendSpillsLogsIntoThePond) {
    start(1);
    auto& fail = *at("/Levels/Level01/Pond").getComponent<game::LevelFail>();
    bool failed = drive(roadOf("/Levels/Level01"), 200, 40, [&] { return shown(kFail); });
    EXPECT_TRUE(failed) << "the cargo rule failed the level";
    EXPECT_GE(fail.timer, 101);
    EXPECT_FALSE(shown(kComplete));
    EXPECT_LT(truck->worldPosition().z, 120) << "failed at the first bend, not further on";
}

// Leaving the road at 20 km/h, to either side, the truck goes down the verge or against the rail and
// stays on its wheels.
TEST_F(Play, LeavingTheRoadSlowlyDoesNotTipTheTruck) {
    for (int level : {1, 2, 6, 10, 14}) {
        for (const char* side : {"Left", "Right"}) {
            SCOPED_TRACE("level " + std::to_string(level) + ", " + side);
            start(level);
            std::vector<lh::Vec3> road = roadOf(levelPath(level));
            drive(road, 20, 5, [] { return false; });
            lh::Input& in = te->input();
            float lowestUp = 1;
            for (int f = 0; f < 8 * 60; ++f) {
                in.setKey(side, f < 60);
                in.setKey("Up", speed() < 20);
                te.frames(1);
                lowestUp = std::min(lowestUp, truck->worldRotation().rotate({0, 1, 0}).y);
            }
            for (const char* k : {"Up", "Left", "Right"}) in.setKey(k, false);
            EXPECT_GT(lowestUp, 0.9f) << "leaned at most about 25 degrees (off a bare slab edge: 30 to 42)";
        }
    }
}

// Trees and rocks are solid and stand clear of the road and of water, ice, mud and sand: every
// level's scenery, and the truck driven at a tree on level 1 stops at its trunk.
TEST_F(Play, SceneryIsSolidAndStandsClearOfTheRoadAndTheHazards) {
    start(1);
    int checked = 0;
    for (auto& level : at("/Levels").children()) {
        std::vector<lh::RoadLine*> lines;
        level->getComponentsInChildren(lines);
        std::vector<lh::Object*> hazards;  // unit boxes scaled by their objects
        for (auto& c : level->children()) {
            lh::BoxCollider* box = c->getComponent<lh::BoxCollider>();
            if (box && box->surface != lh::Surface::Default && box->surface != lh::Surface::Asphalt &&
                box->surface != lh::Surface::Dirt && box->surface != lh::Surface::Concrete)
                hazards.push_back(c.get());
        }
        for (auto& c : level->children()) {
            auto* mr = c->getComponent<lh::MeshRenderer>();
            if (!mr || (mr->mesh != "tree" && mr->mesh != "rock") || !c->getComponent<lh::Collider>()) continue;
            ++checked;
            lh::Vec3 p = c->worldPosition();
            for (lh::RoadLine* l : lines) {
                auto near = l->behind(p, 0);
                ASSERT_TRUE(near);
                EXPECT_GT(near->distance, l->width / 2 + 1) << c->path() << " stands on the road";
            }
            for (lh::Object* h : hazards) {
                lh::Vec3 local = h->worldRotation().conjugate().rotate(p - h->worldPosition());
                bool inside = std::fabs(local.x) < h->localScale().x / 2 && std::fabs(local.z) < h->localScale().z / 2;
                EXPECT_FALSE(inside) << c->path() << " stands in " << h->name();
            }
        }
    }
    EXPECT_GT(checked, 50);

    // Level 1's trees: the truck aimed at one from 15 m stops against it.
    lh::Object* tree = nullptr;
    for (auto& c : at("/Levels/Level01").children())
        if (auto* mr = c->getComponent<lh::MeshRenderer>();
            mr && mr->mesh == "tree" && c->getComponent<lh::Collider>()) {
            tree = c.get();
            break;
        }
    ASSERT_NE(tree, nullptr);
    lh::Vec3 t = tree->worldPosition();
    truck->setWorldPosition(t + lh::Vec3{0, 2.0f, -15});
    truck->setWorldRotation({});
    te->hooks().zeroVelocities(*truck);
    te.frames(30);
    te->input().setKey("Up", true);
    te.run(6);
    te->input().setKey("Up", false);
    EXPECT_LT(truck->worldPosition().z, t.z) << "did not drive through the trunk";
    EXPECT_GT(truck->worldPosition().z, t.z - 6) << "got as far as the tree";
}

// Water, sand, mud and ice lie on the ground, not on tables above it. Water is level: it stands no
// higher than its highest bank (so no side of it shows) and is not buried either. Sand, mud and
// ice follow the ground: nowhere under it, nowhere more than 20 cm above it, and the truck rides
// on them at the height they are drawn at. Water's volume reaches from under its bed to above it,
// so cargo that comes to rest anywhere on the bed lies in it; the river's bed is under its water.
TEST_F(Play, HazardsLieFlushWithTheGroundAndCarryWhatTheyShow) {
    start(1);
    lh::Object& tile = at("/Terrain");
    const lh::TerrainData& td = tile.getComponent<lh::Terrain>()->terrainData();
    const lh::Vec3 origin = tile.worldPosition();
    auto ground = [&](float x, float z) {
        auto wrap = [](float v, float size) { return v - size * std::floor(v / size); };
        return origin.y + td.heightAt(wrap(x - origin.x, td.size.x), wrap(z - origin.z, td.size.z));
    };
    // Over an 11 x 11 grid of an object's top face (a unit plane or box, scaled): the lowest and
    // highest ground, and the least and most the face stands above the ground.
    struct Fit {
        float low = 1e9f, high = -1e9f, under = 1e9f, over = -1e9f;
    };
    auto fit = [&](const lh::Object& o, float faceY) {
        Fit f;
        const lh::Vec3 sc = o.localScale();
        for (int i = 0; i <= 10; ++i)
            for (int j = 0; j <= 10; ++j) {
                lh::Vec3 p = o.worldPosition() + o.worldRotation().rotate({(i / 10.0f - 0.5f) * sc.x, faceY * sc.y,
                                                                           (j / 10.0f - 0.5f) * sc.z});
                float g = ground(p.x, p.z);
                f.low = std::min(f.low, g);
                f.high = std::max(f.high, g);
                f.under = std::min(f.under, p.y - g);
                f.over = std::max(f.over, p.y - g);
            }
        return f;
    };
    int checked = 0;
    for (auto& level : at("/Levels").children()) {
        lh::Object* lineObject = te->scenes().find(level->path() + "/RoadLine");
        const auto* road = lineObject ? lineObject->getComponent<lh::RoadLine>() : nullptr;
        for (auto& c : level->children()) {
            auto* box = c->getComponent<lh::BoxCollider>();
            auto* mr = c->getComponent<lh::MeshRenderer>();
            if (!box || !mr) continue;
            const lh::Surface s = box->surface;
            if (s != lh::Surface::Water && s != lh::Surface::Sand && s != lh::Surface::Mud && s != lh::Surface::Ice)
                continue;
            // A ford is water in a dip of the road itself, not on the ground beside it.
            if (road && road->locate(c->worldPosition()).distance < road->width / 2) continue;
            SCOPED_TRACE(c->path());
            ++checked;
            if (s == lh::Surface::Water) {
                // The water stands level (turned about the vertical only): its volume's height
                // range is the collider box's, scaled with the object.
                const float sy = c->localScale().y;
                const float mid = c->worldPosition().y + box->center.y * sy, half = box->size.y * sy / 2;
                EXPECT_EQ(mr->mesh, "plane");
                Fit f = fit(*c, 0);
                float top = c->worldPosition().y;
                EXPECT_LE(top, f.high + 0.05f) << "stands above its highest bank";
                EXPECT_GT(top, f.low + 0.05f) << "lies under the ground";
                EXPECT_LT(mid - half, f.low) << "the water's volume stops above its bed";
                EXPECT_GT(mid + half, f.high + 0.2f) << "cargo on the bed would lie above the water";
            } else {
                EXPECT_EQ(mr->mesh, "box");
                Fit f = fit(*c, 0.5f);
                EXPECT_GE(f.under, 0.0f) << "the ground shows through it";
                EXPECT_LE(f.over, 0.2f) << "its edge stands above the ground";
                // The collider is the drawn box itself.
                EXPECT_EQ(box->size.x, 1);
                EXPECT_EQ(box->size.y, 1);
                EXPECT_EQ(box->size.z, 1);
                EXPECT_EQ(box->center.y, 0) << "the truck rides on something else than it sees";
            }
        }
    }
    EXPECT_EQ(checked, 5) << "the pond, the sand pit, the frozen lake, the sea and the mud hole";

    lh::Object& river = at("/Levels/Level05/River");
    lh::Object& water = at("/Levels/Level05/River/WaterSurface");
    Fit f = fit(water, 0);
    EXPECT_LE(water.worldPosition().y, f.high + 0.05f);
    EXPECT_GT(water.worldPosition().y, f.low + 0.05f);
    // Its first collider is the bed a truck falls onto.
    auto* bed = river.getComponent<lh::BoxCollider>();
    ASSERT_NE(bed, nullptr);
    EXPECT_LT(river.worldPosition().y + bed->center.y + bed->size.y / 2, water.worldPosition().y)
        << "the river's bed is under its water";
}

// Levels that start the truck at a point of their own move it in their first frame, before any
// physics step: its wheels are drawn on it in that frame, not where the scene had it.
TEST_F(Play, TheTruckMovedToALevelsStartPointHasItsWheelsOnInTheFirstFrame) {
    for (int level : {8, 9}) {
        SCOPED_TRACE("level " + std::to_string(level));
        ASSERT_TRUE(te->launch());
        te.frames(1);
        game::LevelsController::LevelNo = level;
        ASSERT_TRUE(te->scenes().loadNow(2));
        truck = te.find("/Truck");
        lh::Vec3 placed = truck->worldPosition();
        te.frames(1);
        lh::Vec3 moved = truck->worldPosition() - placed;
        ASSERT_GT(std::hypot(moved.x, moved.z), 50.0f) << "the level moved the truck to its start point";
        for (const char* name : {"WheelFL", "WheelFR", "WheelRL", "WheelRR"}) {
            lh::Vec3 d = at("/Truck/" + std::string(name)).worldPosition() - truck->worldPosition();
            EXPECT_LT(std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z), 2.6f) << name;
        }
    }
}

// The sloppy driver: throttle held, steering that wanders. Prints how many runs tipped, spilled cargo,
// failed or finished (run with --gtest_also_run_disabled_tests; it takes a while).
TEST_F(Play, DISABLED_SloppyDrivers) {
    const int levels[] = {1, 2, 3, 5, 6, 7, 8, 10, 13, 14, 15};
    int runs = 0, tipped = 0, spilled = 0, failed = 0, finished = 0;
    unsigned seed = 12345;
    auto rnd = [&] {
        seed = seed * 1103515245u + 12345u;
        return static_cast<float>((seed >> 8) & 0xffff) / 65535.0f;
    };
    for (int level : levels) {
        for (int run = 0; run < 4; ++run) {
            start(level);
            std::vector<lh::Vec3> road = roadOf(levelPath(level));
            std::vector<lh::Object*> cargo;
            for (auto& g : truck->children())
                if (g->activeSelf() && g->tag() == "Untagged")
                    for (auto& c : g->children())
                        if (c->tag() == "Box") cargo.push_back(c.get());
            float wobble = 0, kmh = 35 + 40 * rnd();
            int nextChange = 0, frame = 0;
            bool tip = false;
            float tipKmh = 0;
            lh::Vec3 tipAt;
            lh::Input& in = te->input();
            // Steer along the road with a wandering error; speed target well above careful.
            size_t next = 0;
            for (frame = 0; frame < 60 * 60 && !shown(kFail) && !shown(kComplete); ++frame) {
                if (frame >= nextChange) {
                    wobble = (rnd() - 0.5f) * 50;
                    nextChange = frame + 30 + static_cast<int>(rnd() * 90);
                }
                lh::Vec3 p = truck->worldPosition(), fw = truck->worldRotation().rotate({0, 0, 1});
                while (next < road.size()) {
                    lh::Vec3 d = road[next] - p;
                    if (std::hypot(d.x, d.z) > 7 && d.x * fw.x + d.z * fw.z > 0) break;
                    ++next;
                }
                lh::Vec3 target = next < road.size() ? road[next] : p + fw * 20.0f;
                float want = std::atan2(target.x - p.x, target.z - p.z), have = std::atan2(fw.x, fw.z);
                float err = std::remainder(want - have, 2 * lh::kPi) * lh::kRadToDeg + wobble;
                in.setKey("Right", err > 4);
                in.setKey("Left", err < -4);
                in.setKey("Up", speed() < kmh);
                in.setKey("Down", false);
                te.frames(1);
                if (!tip && truck->worldRotation().rotate({0, 1, 0}).y < 0.5f) {
                    tip = true;
                    tipKmh = std::fabs(speed());
                    tipAt = truck->worldPosition();
                }
            }
            for (const char* k : {"Up", "Down", "Left", "Right"}) in.setKey(k, false);
            bool spill = false;
            lh::Quat inv = truck->worldRotation().conjugate();
            for (lh::Object* c : cargo) {
                lh::Vec3 l = inv.rotate(c->worldPosition() - truck->worldPosition());
                spill = spill || std::fabs(l.x) > 1.3f || l.y < 0.1f || l.z < -3.6f || l.z > 1.5f;
            }
            ++runs;
            tipped += tip;
            spilled += spill;
            failed += shown(kFail);
            finished += shown(kComplete);
            std::printf("level %d run %d (%.0f km/h): %s%s%s%s", level, run, kmh, tip ? "tipped " : "",
                        spill ? "spilled " : "", shown(kFail) ? "failed " : "", shown(kComplete) ? "finished" : "");
            if (tip) std::printf(" (tipped at %.0f km/h at %.0f, %.1f, %.0f)", tipKmh, tipAt.x, tipAt.y, tipAt.z);
            std::printf("\n");
        }
    }
    std::printf("SLOPPY %d runs: %d tipped, %d spilled cargo, %d failed, %d finished\n", runs, tipped, spilled, failed,
                finished);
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
