// SPDX-License-Identifier: MIT
// The real gameplay scene at every level: which level object, cargo, light, sky, weather and
// ground it gets, where the truck starts, which guidance arrow and which finish are live, and that
// it loads and sets itself up without one error line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/scene/Light.h"
#include "engine/scene/MeshRenderer.h"
#include "engine/scene/RenderSettings.h"
#include "engine/scene/Terrain.h"
#include "game/flow/LevelsController.h"
#include "game/level/LevelManager.h"
#include "tests/TestEngine.h"

namespace {

// The names double as object names under /Truck, since shownCargo() appends each one to that path.
// Its result lists them in this order.
const char* const kCargo[] = {"WoodenLogs", "WaterBottles",   "Fruitstand", "Trali",
                              "Plants",     "MilkComponents", "Stones"};

// What one level must look like after loading. Most strings are compared with a comma-joined list
// of everything found, so one name also states that nothing else is shown, and "" that nothing is.
struct Row {
    int level;
    const char* levelObject;  // the one level object shown, "" for none
    const char* cargo;
    float light;
    const char* sky;
    float ambient;
    const char* weather;  // "rain", "dust", "snow" or ""
    // Texture names of the terrain layers in layer order, joined by commas without spaces, as
    // layers() returns them.
    const char* layers;
    const char* start;  // the object the truck stands at
    // Separate from the start: level 8 starts at pos9 with the marker hidden, level 9 at pos8 with
    // it still shown.
    bool startMarker;
    const char* arrow;
    const char* finish;  // the live finish component
};

constexpr const char* kGreen = "Grass,GrassDark,Dirt";
constexpr const char* kSnow = "Snow,SnowIce,Rock";
constexpr const char* kBuilt = "Dirt,Rock,GrassDark";  // the ground the scene is built with

// The rows run in this order within one engine, each with a fresh scene load. The bare levels 12,
// 0 and 11 come after fully dressed ones, so anything carried over from an earlier level would
// show up there.
const Row kRows[] = {
    {1, "Level01", "WoodenLogs", 0, "SkyDay", 1.22f, "", kGreen, "/World/StartingPoint", true, "arrowlvl1",
     "levecompleted"},
    {2, "Level02", "WaterBottles", 1, "SkyDay", 1.22f, "dust", kGreen, "/World/StartingPoint", true, "arrowlvl2",
     "levecompleted"},
    {3, "Level03", "Fruitstand", 1, "SkyDay", 1.22f, "", kGreen, "/World/StartingPoint", true, "arrowlvl3",
     "levecompleted"},
    {4, "Level04", "Trali", 1, "SkyDay", 1.22f, "snow", kSnow, "/World/StartingPoint", true, "arrowlvl4",
     "Garagegetcrashedcar"},
    {5, "Level05", "Plants", 1, "SkyEvening", 0.4f, "rain", kGreen, "/World/StartingPoint", true, "arrowlvl5",
     "levecompleted"},
    {6, "Level06", "MilkComponents", 1, "SkyEvening", 0.4f, "snow", kSnow, "/World/StartingPoint", true, "arrowlvl6",
     "levecompleted"},
    {7, "Level07", "Fruitstand", 1, "SkyNight", 0.3f, "rain", kGreen, "/World/StartingPoint", true, "arrowlvl7",
     "levecompleted"},
    {8, "Level08", "Plants", 1, "SkyNight", 0.3f, "", kGreen, "/StartPoints/pos9", false, "arrowlvl8", "levecompleted"},
    {9, "Level09", "MilkComponents", 1, "SkyNight", 0.3f, "dust", kGreen, "/StartPoints/pos8", true, "arrowlvl9",
     "GETHELICOPTERLEVEL9"},
    {10, "Level10", "WoodenLogs", 0, "SkyNight", 0.3f, "rain", kGreen, "/World/StartingPoint", true, "arrowlvl10",
     "levecompleted"},
    {13, "Level13", "Fruitstand", 1, "SkyNight", 0.3f, "snow", kSnow, "/World/StartingPoint", true, "arrowlvl4",
     "levecompleted"},
    {14, "Level14", "Plants", 1, "SkyEvening", 0.4f, "snow", kSnow, "/World/StartingPoint", true, "arrowlvl6",
     "levecompleted"},
    {15, "Level15", "Stones", 1, "SkyNight", 0.3f, "dust", kBuilt, "/World/StartingPoint", true, "arrowlvl8",
     "levecompleted"},
    // Level 12 has no row: the bare scene, level 2's arrow and the finish that stands with it.
    {12, "", "", 1, "SkyDay", 1.0f, "", kBuilt, "/World/StartingPoint", true, "arrowlvl2", "levecompleted"},
    // Never chosen in play: nothing is set up, no arrow, no finish.
    {0, "", "", 1, "SkyDay", 1.0f, "", kBuilt, "/World/StartingPoint", true, "", ""},
    {11, "", "", 1, "SkyDay", 1.0f, "", kBuilt, "/World/StartingPoint", true, "arrowlvl11", ""},
};

class GameplayScene : public ::testing::Test {
public:
    // A failure here is fatal, so the test body is skipped when the engine doesn't launch.
    void SetUp() override { ASSERT_TRUE(te->launch()); }
    // LevelNo is static and outlives the fixture; without the reset the next test would begin with
    // this one's level chosen.
    void TearDown() override { game::LevelsController::LevelNo = 0; }

    // Loads the gameplay scene for a level. The log is emptied first so that errorLines() counts
    // this load alone, and the level is chosen before the load because setup depends on it. A
    // failed load ends only this helper, not the calling test.
    void enter(int level) {
        te->log().clearMemory();
        game::LevelsController::LevelNo = level;
        ASSERT_TRUE(te->scenes().loadNow(2));
        te.frames(1);
    }
    // Throws instead of returning null, so a missing object ends the test with its path in the
    // message rather than with a null access.
    lh::Object& at(const std::string& path) {
        lh::Object* o = te.find(path);
        if (!o) throw std::runtime_error("no object " + path);
        return *o;
    }
    bool shown(const std::string& path) { return at(path).activeInHierarchy(); }
    // Joins the names that pass, in their given order. With WoodenLogs and Plants both shown, the
    // result is "WoodenLogs,Plants", which equals no row's cargo, so one extra object is enough to
    // fail.
    template <class F> std::string joinIf(const std::vector<std::string>& names, F pred) {
        std::string out;
        for (auto& n : names)
            if (pred(n)) out += (out.empty() ? "" : ",") + n;
        return out;
    }
    std::string shownLevelObjects() {
        std::vector<std::string> names;
        // The names come from the scene itself, not from a fixed list, so a level object no row
        // mentions is checked too.
        for (auto& c : at("/Levels").children()) names.push_back(c->name());
        return joinIf(names, [&](const std::string& n) { return shown("/Levels/" + n); });
    }
    std::string shownCargo() {
        return joinIf({std::begin(kCargo), std::end(kCargo)},
                      [&](const std::string& n) { return shown("/Truck/" + n); });
    }
    std::string shownArrows() {
        std::vector<std::string> names;
        // All fifteen arrows have to exist, even those no row expects, because at() throws for a
        // missing one.
        for (int i = 1; i <= 15; ++i) names.push_back("arrowlvl" + std::to_string(i));
        return joinIf(names, [&](const std::string& n) { return shown("/Guidance/" + n); });
    }
    // Finish components that would react now, by class.
    std::string liveFinishes() {
        // Looks through the live components of the whole engine. Repeats are kept: two live
        // finishes of one class give "levecompleted,levecompleted" and fail the row.
        std::vector<lh::Component*> live;
        te->collectLiveComponents(live);
        std::string out;
        for (lh::Component* c : live) {
            std::string t(c->typeName());
            if (t == "levecompleted" || t == "Garagegetcrashedcar" || t == "GETHELICOPTERLEVEL9")
                out += (out.empty() ? "" : ",") + t;
        }
        return out;
    }
    // Each effect has parts that must switch together: rain on the truck and in the world; dust,
    // its particles and the dirt road material. A mismatch fails here, under the caller's trace;
    // the returned word follows the first part. Two kinds at once run together, as in "rainsnow",
    // and match no row.
    std::string weather() {
        std::string out;
        bool rain = shown("/Truck/Rain"), rainFx = shown("/Weather/RainEffect");
        bool dust = shown("/Weather/DustEffect"), dustFx = shown("/Weather/DustParticle");
        bool dirt = at("/World/StartRoad").getComponent<lh::MeshRenderer>()->material->name() == "DirtRoad";
        bool snow = shown("/Truck/Snow");
        EXPECT_EQ(rain, rainFx);
        EXPECT_EQ(dust, dustFx);
        EXPECT_EQ(dust, dirt);
        if (rain) out += "rain";
        if (dust) out += "dust";
        if (snow) out += "snow";
        return out;
    }
    std::string layers() {
        std::string out;
        for (auto& l : at("/Terrain").getComponent<lh::Terrain>()->data->layers)
            out += (out.empty() ? "" : ",") + l.texture->name;
        return out;
    }
    int errorLines() {
        int n = 0;
        for (auto& l : te->log().lines()) {
            // Searching backwards from position 0 can only match at the start, so this is a prefix
            // test. Each hit is reported with its text, which the bare count would not show.
            if (l.rfind("error:", 0) == 0) {
                ADD_FAILURE() << l;
                ++n;
            }
        }
        return n;
    }

    // A member, so every test gets an engine of its own.
    lhtest::TestEngine te;
};

TEST_F(GameplayScene, EveryLevelSetsItselfUpFromItsRow) {
    for (const Row& r : kRows) {
        SCOPED_TRACE("level " + std::to_string(r.level));
        enter(r.level);
        EXPECT_EQ(shownLevelObjects(), r.levelObject);
        EXPECT_EQ(shownCargo(), r.cargo);
        EXPECT_FLOAT_EQ(at("/Sun").getComponent<lh::Light>()->intensity, r.light);
        EXPECT_EQ(renderSettings(te->scenes().active()).skybox->name(), r.sky);
        EXPECT_FLOAT_EQ(renderSettings(te->scenes().active()).ambientIntensity, r.ambient);
        EXPECT_EQ(weather(), r.weather);
        EXPECT_EQ(layers(), r.layers);
        lh::Object& truck = at("/Truck");
        lh::Object& start = at(r.start);
        // Only x and z are compared; the truck's height above the start is left open.
        EXPECT_NEAR(truck.worldPosition().x, start.worldPosition().x, 0.05);
        EXPECT_NEAR(truck.worldPosition().z, start.worldPosition().z, 0.05);
        // A plain difference of angles without wrap-around: 359.8 and 0.2 degrees would count as
        // 359.6 apart.
        EXPECT_NEAR(truck.worldRotation().eulerAngles().y, start.worldRotation().eulerAngles().y, 0.5);
        EXPECT_EQ(shown("/World/StartingPoint"), r.startMarker);
        EXPECT_EQ(shownArrows(), r.arrow);
        EXPECT_EQ(liveFinishes(), r.finish);
        EXPECT_EQ(errorLines(), 0);
    }
}

// Level 0 sets nothing up, so what is seen here is the scene as built, the state every level's
// setup starts from.
TEST_F(GameplayScene, TheSceneIsBuiltTheWayTheRowsNeedIt) {
    enter(0);
    auto& m = *at("/LevelManager").getComponent<game::LevelManager>();
    EXPECT_EQ(m.levels.size(), 15);
    // Every level object starts hidden; the cargo groups and the truck's weather too.
    EXPECT_EQ(shownLevelObjects(), "");
    for (const char* c :
         {"WoodenLogs", "WaterBottles", "Fruitstand", "Trali", "Plants", "MilkComponents", "Stones", "Rain", "Snow"}) {
        SCOPED_TRACE(c);
        lh::Object& group = at(std::string("/Truck/") + c);
        // Asks for the group's own switch, not shown(), so a group hidden merely by its parent
        // would not pass.
        EXPECT_FALSE(group.activeSelf());
        // The load: bodies tagged "Box", which the cargo failures count.
        for (auto& box : group.children()) EXPECT_EQ(box->tag(), "Box") << box->path();
        // The tag loop passes on an empty group, so this line is what demands a load. Rain and
        // Snow are exempt, as they carry no cargo.
        if (std::string(c) != "Rain" && std::string(c) != "Snow") { EXPECT_GE(group.children().size(), 1u); }
    }
    EXPECT_EQ(at("/Truck").tag(), "Player");
    // Each start point tag is carried once; level 8 and 9 use "pos9" and "pos8".
    for (int i = 1; i <= 14; ++i) {
        // Made anew for each tag, so the size counts that tag's objects alone.
        std::vector<lh::Object*> tagged;
        te->scenes().active().findAllWithTag("pos" + std::to_string(i), tagged);
        EXPECT_EQ(tagged.size(), 1u) << "pos" << i;
    }
    // If both fields were wired to the same object, their x would be equal.
    EXPECT_NE(m.Pos8->worldPosition().x, m.Pos9->worldPosition().x);
    EXPECT_EQ(m.Poslevel15->name(), "poslevel15");
    EXPECT_EQ(errorLines(), 0);
}

}  // namespace
