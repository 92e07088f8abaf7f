// SPDX-License-Identifier: MIT
// Level set-up and environment on a small scene: each level's row (level object, cargo, light,
// sky, weather, ground, start point), applied once; the failure rules of a row and of the scene
// start; the environment operations as scene controls call them.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Time.h"
#include "engine/scene/Light.h"
#include "engine/scene/MeshRenderer.h"
#include "engine/scene/RenderSettings.h"
#include "engine/scene/Terrain.h"
#include "game/flow/LevelsController.h"
#include "game/level/LevelManager.h"
#include "tests/TestEngine.h"

namespace {

using nlohmann::json;

// Names of the truck's cargo groups. Their order matters: fixtureScene adds them as children 0 to
// 6, followed by Rain (7) and Snow (8), and tests below remove children by these indices.
const char* const kCargo[] = {"WoodenLogs", "WaterBottles",   "Fruitstand", "Trali",
                              "Plants",     "MilkComponents", "Stones"};

// A gameplay scene reduced to what LevelManager touches; tests knock fields out of it.
json fixtureScene() {
    // The children start hidden, so one that shows afterwards was shown by the level's row or by
    // an operation.
    json truckKids = json::array();
    for (const char* c : kCargo) truckKids.push_back({{"name", c}, {"active", false}});
    truckKids.push_back({{"name", "Rain"}, {"active", false}});
    truckKids.push_back({{"name", "Snow"}, {"active", false}});
    // Object L<i> sits at index i of the manager's levels array, so the numbers shownLevels
    // returns are array indices and not level numbers.
    json levelObjects = json::array(), levelRefs = json::array();
    for (int i = 0; i < 15; ++i) {
        std::string n = "L" + std::to_string(i);
        levelObjects.push_back({{"name", n}});
        levelRefs.push_back("/Levels/" + n);
    }
    // The start values let a test see what was left alone: ambient 0.9 and the Asphalt layer occur
    // in no operation's result. Tests address these objects by index (0 Truck, 6 Road, 10 P9), so
    // a new object must not shift them.
    return {
        {"name", "fixture"},
        {"render", {{"ambient", 0.9}, {"sky", "SkyEvening"}}},
        {"terrainData", {{"Ground", {{"size", {100, 10, 100}}, {"layers", {"Asphalt"}}}}}},
        {"objects",
         {
             {{"name", "Truck"}, {"tag", "Player"}, {"position", {0, 1, 0}}, {"children", truckKids}},
             {{"name", "Levels"}, {"children", levelObjects}},
             {{"name", "Sun"}, {"components", {{{"type", "Light"}, {"intensity", 1.0}}}}},
             {{"name", "RainFx"}, {"active", false}},
             {{"name", "DustFx"}, {"active", false}},
             {{"name", "DustParticle"}, {"active", false}},
             {{"name", "Road"}, {"components", {{{"type", "MeshRenderer"}, {"material", "Road"}}}}},
             {{"name", "Terrain"}, {"components", {{{"type", "Terrain"}, {"data", "Ground"}}}}},
             {{"name", "Start"}},
             {{"name", "P8"}, {"tag", "pos8"}, {"position", {10, 2, 30}}, {"rotation", {0, 90, 0}}},
             {{"name", "P9"}, {"tag", "pos9"}, {"position", {-40, 3, 5}}, {"rotation", {0, 200, 0}}},
             {{"name", "P15"}, {"tag", "poslevel15"}},
             {{"name", "Manager"},
              {"components",
               {{{"type", "LevelManager"},
                 {"player00", "/Truck"},
                 {"levels", levelRefs},
                 {"dirlight", "/Sun"},
                 {"nightone", "SkyNight"},
                 {"eveningone", "SkyEvening"},
                 {"dayone", "SkyDay"},
                 {"raineffect", "/RainFx"},
                 {"dusteffect", "/DustFx"},
                 {"dustparticle", "/DustParticle"},
                 {"materialdirt", "DirtRoad"},
                 {"road", "/Road"},
                 {"trn", "/Terrain"},
                 {"TerrainTexture2", {"Snow", "SnowIce", "Rock"}},
                 {"TerrainTexture1", {"Grass", "GrassDark", "Dirt"}},
                 {"startingPoint", "/Start"}}}}},
         }},
    };
}

// Gives a reference into the scene, so changes through it reach what is loaded later. It relies on
// Manager being the last object and LevelManager its first component.
json& managerOf(json& scene) { return scene["objects"].back()["components"][0]; }

// Loads variants of the fixture scene at a chosen level and reads the results as plain values and
// strings, which the tests compare with expected rows.
class LevelSetUp : public ::testing::Test {
public:
    // LevelNo is static, and this reset runs even when a test stops at a failed assertion, so no
    // level number leaks into the next test.
    void TearDown() override { game::LevelsController::LevelNo = 0; }

    // Loads the scene at the given level and runs the first frame (scene start, then the row).
    void start(int level, const json& scene = fixtureScene()) {
        // Set before loading, because the frame below already applies the row of this level.
        game::LevelsController::LevelNo = level;
        ASSERT_EQ(te.loadScene(scene.dump()), "");
        te.frames(1);
    }
    lh::Object& at(const std::string& path) {
        lh::Object* o = te.find(path);
        EXPECT_NE(o, nullptr) << path;
        return *o;
    }
    // Looks at the whole hierarchy: an active child of a hidden parent counts as not shown.
    bool shown(const std::string& path) { return at(path).activeInHierarchy(); }
    game::LevelManager& manager() { return *at("/Manager").getComponent<game::LevelManager>(); }
    float light() { return at("/Sun").getComponent<lh::Light>()->intensity; }
    // Asks for the active scene on each call, so the value belongs to the latest load.
    float ambient() { return renderSettings(te->scenes().active()).ambientIntensity; }
    std::string sky() { return renderSettings(te->scenes().active()).skybox->name(); }
    std::string roadMaterial() { return at("/Road").getComponent<lh::MeshRenderer>()->material->name(); }
    // Texture names of the terrain's layers in their order, so a wrong order fails as well as a
    // wrong texture.
    std::string layers() {
        std::string out;
        for (auto& l : at("/Terrain").getComponent<lh::Terrain>()->data->layers)
            out += (out.empty() ? "" : ",") + l.texture->name;
        return out;
    }
    std::string shownLevels() {
        std::string out;
        for (int i = 0; i < 15; ++i)
            if (shown("/Levels/L" + std::to_string(i))) out += (out.empty() ? "" : ",") + std::to_string(i);
        return out;
    }
    std::string shownCargo() {
        std::string out;
        for (const char* c : kCargo)
            if (shown(std::string("/Truck/") + c)) out += (out.empty() ? "" : ",") + std::string(c);
        return out;
    }
    // Counts the log lines containing the text since the log was last cleared. Tests that load
    // several scenes clear it between cases to keep the counts apart.
    int errors(const std::string& text) { return te->log().countContaining(text); }

    lhtest::TestEngine te;
};

// What one level must look like after its first frame. EachLevelGetsItsRow compares each field
// with the running scene.
struct Row {
    int level;
    const char* levelObject;  // shown level objects
    const char* cargo;
    float light;
    float ambient;
    const char* sky;
    // Each flag stands for several effects: rain for the truck's child and RainFx, dust for both
    // dust objects and the dirt road material. Snow covers the truck's child alone, its ground
    // being given in layers.
    bool rain, dust, snow;
    const char* layers;
    const char* startAt;  // where the truck stands afterwards
    // Whether the start marker still shows. Being moved does not decide it: level 8 hides the
    // marker, while level 9 moves the truck and keeps it.
    bool startMarker;
};

constexpr const char* kGreen = "Grass,GrassDark,Dirt";
constexpr const char* kSnow = "Snow,SnowIce,Rock";
// The layer the scene was built with, expected where nothing replaces the ground.
constexpr const char* kAuthored = "Asphalt";

// The level object equals the level number up to 6, runs one ahead for 7 to 10 (level 7 shows L8)
// and one behind from 13 on (level 13 shows L12). L0 and L7 are never shown. The start points are
// crossed: level 8 goes to P9 and level 9 to P8.
const Row kRows[] = {
    {1, "1", "WoodenLogs", 0, 1.22f, "SkyDay", false, false, false, kGreen, "/Truck", true},
    {2, "2", "WaterBottles", 1, 1.22f, "SkyDay", false, true, false, kGreen, "/Truck", true},
    {3, "3", "Fruitstand", 1, 1.22f, "SkyDay", false, false, false, kGreen, "/Truck", true},
    {4, "4", "Trali", 1, 1.22f, "SkyDay", false, false, true, kSnow, "/Truck", true},
    {5, "5", "Plants", 1, 0.4f, "SkyEvening", true, false, false, kGreen, "/Truck", true},
    {6, "6", "MilkComponents", 1, 0.4f, "SkyEvening", false, false, true, kSnow, "/Truck", true},
    {7, "8", "Fruitstand", 1, 0.3f, "SkyNight", true, false, false, kGreen, "/Truck", true},
    {8, "9", "Plants", 1, 0.3f, "SkyNight", false, false, false, kGreen, "/P9", false},
    {9, "10", "MilkComponents", 1, 0.3f, "SkyNight", false, true, false, kGreen, "/P8", true},
    {10, "11", "WoodenLogs", 0, 0.3f, "SkyNight", true, false, false, kGreen, "/Truck", true},
    {13, "12", "Fruitstand", 1, 0.3f, "SkyNight", false, false, true, kSnow, "/Truck", true},
    {14, "13", "Plants", 1, 0.4f, "SkyEvening", false, false, true, kSnow, "/Truck", true},
    {15, "14", "Stones", 1, 0.3f, "SkyNight", false, true, false, kAuthored, "/Truck", true},
    // No row: the scene stays as it was built, with every level object hidden.
    {0, "", "", 1, 0.9f, "SkyEvening", false, false, false, kAuthored, "/Truck", true},
    {11, "", "", 1, 0.9f, "SkyEvening", false, false, false, kAuthored, "/Truck", true},
    {12, "", "", 1, 0.9f, "SkyEvening", false, false, false, kAuthored, "/Truck", true},
    {16, "", "", 1, 0.9f, "SkyEvening", false, false, false, kAuthored, "/Truck", true},
};

TEST_F(LevelSetUp, EachLevelGetsItsRow) {
    for (const Row& r : kRows) {
        SCOPED_TRACE("level " + std::to_string(r.level));
        // The truck's position in fixtureScene, expected again wherever the row names "/Truck" as
        // its start point.
        lh::Vec3 truckBefore{0, 1, 0};
        // The same engine loads a new scene for each row, so nothing shown by the previous level
        // carries over.
        start(r.level);
        EXPECT_EQ(shownLevels(), r.levelObject);
        EXPECT_EQ(shownCargo(), r.cargo);
        EXPECT_FLOAT_EQ(light(), r.light);
        EXPECT_FLOAT_EQ(ambient(), r.ambient);
        EXPECT_EQ(sky(), r.sky);
        EXPECT_EQ(shown("/Truck/Rain"), r.rain);
        EXPECT_EQ(shown("/RainFx"), r.rain);
        EXPECT_EQ(shown("/DustFx"), r.dust);
        EXPECT_EQ(shown("/DustParticle"), r.dust);
        EXPECT_EQ(roadMaterial(), r.dust ? "DirtRoad" : "Road");
        EXPECT_EQ(shown("/Truck/Snow"), r.snow);
        EXPECT_EQ(layers(), r.layers);
        lh::Object& truck = at("/Truck");
        lh::Vec3 expected = std::string(r.startAt) == "/Truck" ? truckBefore : at(r.startAt).worldPosition();
        EXPECT_NEAR(lh::distance(truck.worldPosition(), expected), 0, 1e-4);
        if (std::string(r.startAt) != "/Truck") {
            lh::Vec3 a = truck.worldRotation().eulerAngles(), b = at(r.startAt).worldRotation().eulerAngles();
            // The start points are turned about the vertical only, so the yaw tells whether the
            // rotation was taken over.
            EXPECT_NEAR(a.y, b.y, 1e-3);
        }
        EXPECT_EQ(shown("/Start"), r.startMarker);
        // An empty levelObject string marks the levels without a row, here 0, 11, 12 and 16.
        EXPECT_EQ(manager().rowPending(), r.levelObject[0] == 0) << "a level without a row stays pending";
        // The log is not cleared between rows, so the first error also fails the check for the
        // levels after it.
        EXPECT_EQ(errors("error:"), 0);
    }
}

TEST_F(LevelSetUp, TheRowIsAppliedOncePerSceneLoad) {
    start(5);
    // Undo what the row did: a second application would show them again.
    at("/Levels/L5").setActive(false);
    at("/Truck/Plants").setActive(false);
    // No row sets 2, so a second application could not go unnoticed.
    renderSettings(te->scenes().active()).ambientIntensity = 2;
    te.frames(10);
    EXPECT_FALSE(shown("/Levels/L5"));
    EXPECT_FALSE(shown("/Truck/Plants"));
    EXPECT_FLOAT_EQ(ambient(), 2);
    // A reload (restart) applies it again.
    start(5);
    EXPECT_TRUE(shown("/Levels/L5"));
}

TEST_F(LevelSetUp, SceneStartSetsTheTimeScaleToOneAndCollectsTheStartPoints) {
    te->time().setScale(0);
    // Level 0 has no row, so what is checked below comes from the scene start alone.
    start(0);
    EXPECT_FLOAT_EQ(te->time().scale(), 1);
    game::LevelManager& m = manager();
    // The fixture gives the manager no Pos fields. They are filled by looking up the tags pos8,
    // pos9 and poslevel15.
    EXPECT_EQ(m.Pos8->name(), "P8");
    EXPECT_EQ(m.Pos9->name(), "P9");
    EXPECT_EQ(m.Poslevel15->name(), "P15");
    // A tag that no object carries leaves its field empty without stopping the start. Pos15 stays
    // empty although Poslevel15 was found, so the two are separate look-ups.
    EXPECT_FALSE(m.Pos1.alive());
    EXPECT_FALSE(m.Pos15.alive());
}

TEST_F(LevelSetUp, AFailingStepKeepsTheEarlierStepsAndRetriesTheRowEveryFrame) {
    json scene = fixtureScene();
    managerOf(scene).erase("dirlight");  // left out of the scene: still named in the log
    start(1, scene);
    // Greenery, the level object and the cargo came before the light; the sky did not.
    EXPECT_EQ(layers(), kGreen);
    EXPECT_EQ(shownLevels(), "1");
    EXPECT_EQ(shownCargo(), "WoodenLogs");
    EXPECT_FLOAT_EQ(ambient(), 0.9f);
    EXPECT_TRUE(manager().rowPending());
    // The first frame makes one attempt and logs one line. Three more frames add three, which
    // gives the 4 below.
    EXPECT_EQ(errors("MissingReference: LevelManager.dirlight is empty (in update)"), 1);
    te.frames(3);
    EXPECT_EQ(errors("MissingReference: LevelManager.dirlight is empty (in update)"), 4);
    // Once the light is there, the next frame's attempt runs the row through.
    manager().dirlight = lh::ComponentRef<lh::Light>(at("/Sun").getComponent<lh::Light>(), "LevelManager.dirlight");
    te.frames(2);
    EXPECT_FALSE(manager().rowPending());
    EXPECT_FLOAT_EQ(light(), 0);
    EXPECT_EQ(sky(), "SkyDay");
    // Still 4 after two more frames: neither the successful attempt nor the frame after it logged
    // the missing light.
    EXPECT_EQ(errors("LevelManager.dirlight"), 4);
}

TEST_F(LevelSetUp, MissingPiecesEndTheRowAtTheirStep) {
    struct Case {
        const char* what;
        int level;
        // Changes the scene's JSON before it is loaded, so the piece is absent from the first
        // frame on.
        std::function<void(json&)> knockOut;
        const char* logLine;
        // Gets the fixture as an argument because the lambdas in the table are not members of the
        // test and can only use its public helpers.
        std::function<void(LevelSetUp&)> check;  // what the steps before it left
    };
    // Together the cases pin down the order of a row's steps: level object, cargo, ambient, sky,
    // then weather, with the start point after the cargo. Changing that order in LevelManager
    // changes what a failing row leaves behind.
    const Case cases[] = {
        {"no cargo group", 3, [](json& s) { s["objects"][0]["children"].erase(2); },
         "LevelManager.player00 has no child \"Fruitstand\" (in update)",
         [](LevelSetUp& t) {
             EXPECT_EQ(t.shownLevels(), "3");
             EXPECT_FLOAT_EQ(t.ambient(), 0.9f);
         }},
        {"no Rain child", 5, [](json& s) { s["objects"][0]["children"].erase(7); },
         "LevelManager.player00 has no child \"Rain\"",
         [](LevelSetUp& t) {
             EXPECT_EQ(t.sky(), "SkyEvening");
             EXPECT_FLOAT_EQ(t.ambient(), 0.4f);
             // The truck's own Rain child is looked up before the scene's effect is shown, so a
             // missing child leaves both hidden.
             EXPECT_FALSE(t.shown("/RainFx"));
         }},
        {"road without a renderer", 2, [](json& s) { s["objects"][6].erase("components"); },
         "LevelManager.road has no MeshRenderer",
         [](LevelSetUp& t) {
             // The dust effects come before the road's material, so they stay visible when the
             // road cannot be changed.
             EXPECT_TRUE(t.shown("/DustFx"));
             EXPECT_TRUE(t.shown("/DustParticle"));
         }},
        {"no sky material", 7, [](json& s) { managerOf(s)["nightone"] = nullptr; }, "LevelManager.nightone is empty",
         [](LevelSetUp& t) {
             // The ambient intensity is set before the sky, so the night value 0.3 stands beside
             // the old evening sky.
             EXPECT_FLOAT_EQ(t.ambient(), 0.3f);
             EXPECT_EQ(t.sky(), "SkyEvening");
             EXPECT_FALSE(t.shown("/RainFx"));
         }},
        {"no terrain", 4, [](json& s) { managerOf(s)["trn"] = nullptr; }, "LevelManager.trn is empty",
         [](LevelSetUp& t) {
             // On this snow level the ground is changed after the sky and before the truck's Snow
             // child, whereas level 1 gets its greenery first.
             EXPECT_EQ(t.sky(), "SkyDay");
             EXPECT_FALSE(t.shown("/Truck/Snow"));
         }},
        {"no Snow child", 6, [](json& s) { s["objects"][0]["children"].erase(8); },
         "LevelManager.player00 has no child \"Snow\"", [](LevelSetUp& t) { EXPECT_EQ(t.layers(), kSnow); }},
        {"start point tag on no object", 8, [](json& s) { s["objects"][10].erase("tag"); },
         "LevelManager.Pos9 is empty",
         [](LevelSetUp& t) {
             // The marker is hidden only after the truck has been moved, so a missing start point
             // leaves it visible.
             EXPECT_TRUE(t.shown("/Start"));
             EXPECT_EQ(t.shownCargo(), "Plants");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        json scene = fixtureScene();
        c.knockOut(scene);
        start(c.level, scene);
        // start already ran one frame, so this is the second attempt and the expected count is 2.
        te.frames(1);
        EXPECT_EQ(errors(c.logLine), 2) << "one line per frame, the row being tried again";
        EXPECT_TRUE(manager().rowPending());
        c.check(*this);
        // Keeps the next case's count free of this case's lines.
        te->log().clearMemory();
    }
}

TEST_F(LevelSetUp, ABrokenLevelsArrayStopsTheSceneStartBeforeAnyRow) {
    struct Case {
        const char* what;
        std::function<void(json&)> knockOut;
        const char* logLine;
        // The start hides the level objects in index order and ends at the bad entry, so the rest
        // stay visible. With entry 3 empty, L0 to L2 are hidden and L3 to L14 still show.
        const char* stillShown;
    };
    const Case cases[] = {
        {"missing entry", [](json& s) { managerOf(s)["levels"][3] = nullptr; },
         "LevelManager.levels[3] is empty (in start)", "3,4,5,6,7,8,9,10,11,12,13,14"},
        {"fewer than fifteen",
         [](json& s) {
             // Only the references 0 to 9 remain. L10 to L14 still exist in the scene, but the
             // manager has no way to hide them.
             json& l = managerOf(s)["levels"];
             while (l.size() > 10) l.erase(l.size() - 1);
         },
         "LevelManager.levels[10] is out of range (length 10) (in start)", "10,11,12,13,14"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        json scene = fixtureScene();
        c.knockOut(scene);
        start(1, scene);
        te.frames(2);
        // One line after three frames: unlike a failing row, a failed scene start is not tried
        // again.
        EXPECT_EQ(errors(c.logLine), 1);
        EXPECT_EQ(shownLevels(), c.stillShown);
        // The start ended before a row became pending, so no later frame applies level 1.
        EXPECT_FALSE(manager().rowPending());
        EXPECT_EQ(shownCargo(), "");
        EXPECT_FLOAT_EQ(ambient(), 0.9f);
        te->log().clearMemory();
    }
}

TEST_F(LevelSetUp, EnvironmentOperationsFromSceneControls) {
    // Level 1 supplies the day state the operations change. They are called through the registry
    // by name and without an argument, so the names must match the registered ones exactly,
    // including the capital in "Evening".
    start(1);
    // A night control during a day level: only the sky and the ambient intensity change.
    te->registry().call(manager(), "night", std::nullopt);
    EXPECT_FLOAT_EQ(ambient(), 0.3f);
    EXPECT_EQ(sky(), "SkyNight");
    // 0 is the value level 1's row gave the light, so night has left it alone.
    EXPECT_FLOAT_EQ(light(), 0);
    EXPECT_EQ(layers(), kGreen);
    EXPECT_EQ(shownCargo(), "WoodenLogs");
    EXPECT_FALSE(shown("/RainFx"));
    // Showing twice is showing once.
    te->registry().call(manager(), "rain", std::nullopt);
    te->registry().call(manager(), "rain", std::nullopt);
    EXPECT_TRUE(shown("/Truck/Rain"));
    EXPECT_TRUE(shown("/RainFx"));
    te->registry().call(manager(), "dust", std::nullopt);
    te->registry().call(manager(), "dust", std::nullopt);
    // A second call must find the road already changed and leave it with the same material.
    EXPECT_EQ(roadMaterial(), "DirtRoad");
    te->registry().call(manager(), "ChangeMaterialsForSnow", std::nullopt);
    EXPECT_EQ(layers(), kSnow);
    te->registry().call(manager(), "day", std::nullopt);
    EXPECT_FLOAT_EQ(ambient(), 1.22f);
    te->registry().call(manager(), "Evening", std::nullopt);
    EXPECT_EQ(sky(), "SkyEvening");
    EXPECT_FLOAT_EQ(ambient(), 0.4f);
}

TEST_F(LevelSetUp, TerrainLayersFollowTheTextureArray) {
    struct Case {
        json textures;
        const char* layers;
    };
    // More, none and one: the number of layers follows the array, and an empty array removes the
    // ground's own layer too.
    const Case cases[] = {{json::array({"Dirt", "Grass", "Snow"}), "Dirt,Grass,Snow"},
                          {json::array(), ""},
                          {json::array({"Rock"}), "Rock"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.textures.dump());
        json scene = fixtureScene();
        managerOf(scene)["TerrainTexture1"] = c.textures;
        // Level 0 applies no row, so the direct call below is the only change to the ground. On
        // level 1 the row would already have used TerrainTexture1.
        start(0, scene);
        auto* data = at("/Terrain").getComponent<lh::Terrain>()->data.get();
        unsigned version = data->layersVersion;
        manager().ChangeMaterialsForGreenery();
        EXPECT_EQ(layers(), c.layers);
        // The version rises once for the whole replacement, whether three layers or none are set,
        // not once per layer.
        EXPECT_EQ(data->layersVersion, version + 1);
        for (auto& l : data->layers) {
            // New layers take the default tile size of TerrainLayer and do not copy that of the
            // layers they replace.
            EXPECT_FLOAT_EQ(l.tileSize.x, lh::TerrainLayer{}.tileSize.x);
            EXPECT_FLOAT_EQ(l.smoothness, 0);
        }
    }
}

}  // namespace
