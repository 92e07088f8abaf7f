// SPDX-License-Identifier: MIT
// Scene, prefab, material and settings files are read strictly: a slip of the keyboard or a
// value of the wrong type is one error line naming the file, the object and the field (with the
// key the writer most likely meant), and never an exception out of a loader.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/Log.h"
#include "engine/data/Settings.h"
#include "engine/scene/AssetLibrary.h"
#include "tests/TestEngine.h"

namespace {

namespace fs = std::filesystem;

// Counts lines that begin with "error:". rfind with position 0 can match only at the start of the
// line, so a "warning:" line, or one that has "error:" further along, is not counted.
int errorLines(const lh::Log& log) {
    int n = 0;
    for (const auto& l : log.lines())
        if (l.rfind("error:", 0) == 0) ++n;
    return n;
}

TEST(StrictFiles, EachBadSceneGivesOneLineNamingObjectAndField) {
    struct Row {
        const char* what;
        const char* scene;
        // Each fragment is searched for on its own, so their order in the message does not matter,
        // but all of them must be there.
        std::vector<const char*> mentions;
    };
    // The object is expected by its path from the root: a slip in B, a child of A, must be
    // reported as "/A/B". The numbers 1e10 and 1e12 are whole but lie beyond the 32-bit limit of
    // 2147483647, while 2.5 is in range but not whole; all three must be refused as not an
    // integer. "prefabs/../../x.json" goes one folder down and two up, so it ends outside although
    // it does not start with "..".
    const Row rows[] = {
        {"misspelt object key",
         R"({"name": "s", "objects": [{"name": "Crate", "positon": [0, 1, 0]}]})",
         {"/Crate", "positon", "did you mean \"position\""}},
        {"misspelt children",
         R"({"name": "s", "objects": [{"name": "Crate", "chlidren": []}]})",
         {"/Crate", "chlidren", "did you mean \"children\""}},
        {"misspelt top-level key", R"({"name": "s", "objets": []})", {"objets", "did you mean \"objects\""}},
        {"misspelt nested key",
         R"({"name": "s", "objects": [{"name": "A", "children": [{"name": "B", "sacle": [1, 1, 1]}]}]})",
         {"/A/B", "sacle", "did you mean \"scale\""}},
        {"name of the wrong type", R"({"name": "s", "objects": [{"name": 5}]})", {"name", "expected"}},
        {"fog of the wrong type", R"({"name": "s", "render": {"fog": "yes"}, "objects": []})", {"fog", "expected"}},
        {"colour of words", R"({"name": "s", "render": {"fogColor": ["red", 0, 0]}, "objects": []})", {"fogColor"}},
        {"misspelt render key",
         R"({"name": "s", "render": {"fgo": true}, "objects": []})",
         {"fgo", "did you mean \"fog\""}},
        {"resolution of words",
         R"({"name": "s", "terrainData": {"G": {"resolution": "big"}}, "objects": []})",
         {"G", "resolution"}},
        {"resolution out of range",
         R"({"name": "s", "terrainData": {"G": {"resolution": 1e10}}, "objects": []})",
         {"G", "resolution", "integer"}},
        {"terrain entry a number", R"({"name": "s", "terrainData": {"G": 5}, "objects": []})", {"G"}},
        {"int field out of range",
         R"({"name": "s", "objects": [{"name": "Gate", "components": [{"type": "UiCanvas", "sortOrder": 1e12}]}]})",
         {"/Gate", "sortOrder", "integer"}},
        {"int field with a fraction",
         R"({"name": "s", "objects": [{"name": "Gate", "components": [{"type": "UiCanvas", "sortOrder": 2.5}]}]})",
         {"sortOrder", "integer"}},
        {"absolute include",
         R"({"name": "s", "objects": [{"name": "P", "include": "/etc/hostname"}]})",
         {"/P", "include", "inside the assets folder"}},
        {"include that climbs out",
         R"({"name": "s", "objects": [{"name": "P", "include": "../settings.json"}]})",
         {"/P", "include", "inside the assets folder"}},
        {"include that climbs out on the way",
         R"({"name": "s", "objects": [{"name": "P", "include": "prefabs/../../x.json"}]})",
         {"include", "inside the assets folder"}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        // A new engine for each row, so its log holds no errors from the row before and the count
        // below speaks for this scene alone.
        lhtest::TestEngine engine;
        const std::string error = engine.loadScene(r.scene);
        // An empty string means the scene loaded. ASSERT leaves the whole test here, so the rows
        // after an accepted bad scene are not tried.
        ASSERT_FALSE(error.empty());
        for (const char* m : r.mentions) EXPECT_NE(error.find(m), std::string::npos) << error;
        // The message is checked through the returned string, so the log may hold no error line at
        // all; two would mean that one slip was reported twice.
        EXPECT_LE(errorLines(engine->log()), 1);
    }
}

// A colour is read the same wherever it is: three or four numbers from 0 to 1, for a lamp as for
// a menu's image (a light is made brighter by its intensity).
TEST(StrictFiles, AColourOutOfRangeIsOneLineInALightAsInTheMenus) {
    struct Row {
        const char* component;
        const char* field;
    };
    // Both ends of the range and the fourth number are covered: 2 and 1.5 are above 1, -0.5 is
    // below 0 in fourth place, and 255 is a colour written on the byte scale.
    const Row rows[] = {
        {R"({"type": "Light", "kind": "point", "color": [2, 0.9, 0.8]})", "Light.color"},
        {R"({"type": "Light", "color": [1, 1, 1, -0.5]})", "Light.color"},
        {R"({"type": "UiImage", "color": [1, 0.5, 1.5]})", "UiImage.color"},
        {R"({"type": "UiText", "text": "GO", "color": [255, 255, 255]})", "UiText.color"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.component);
        lhtest::TestEngine engine;
        // The raw string stops inside the open components array; the "]}]}" added after the
        // component closes that array, the Lamp object, the objects array and the scene, in that
        // order.
        const std::string error = engine.loadScene(
            std::string(R"({"name": "s", "objects": [{"name": "Lamp", "components": [)") + r.component + "]}]}");
        for (const char* m : {"test-scene.json", "/Lamp", r.field, "three or four numbers from 0 to 1"})
            EXPECT_NE(error.find(m), std::string::npos) << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
        EXPECT_LE(errorLines(engine->log()), 1);
    }
    // The counterpart of the rows above: 0 and 1 themselves are allowed, with three numbers or
    // four. Without it a loader that refused every colour would still pass.
    lhtest::TestEngine engine;
    EXPECT_EQ(engine.loadScene(R"({"name": "s", "objects": [{"name": "Lamp", "components": [
        {"type": "Light", "kind": "spot", "color": [1, 0.9, 0.7]}, {"type": "UiImage", "color": [0, 0, 0, 0.5]}]}]})"),
              "");
}

TEST(StrictFiles, EachBadMaterialIsOneLineAndTheRestStillLoads) {
    struct Row {
        const char* what;
        const char* material;
        const char* mentions;
    };
    // "Marble" fails because the file written below declares only "Wood"; the value has the right
    // type, so this row tests the lookup of the name and not the reading of the field.
    const Row rows[] = {
        {"misspelt key", R"({"colr": [1, 0, 0]})", "colr: unknown key (did you mean \"color\"?)"},
        {"colour of words", R"({"color": ["red", 0, 0]})", "color: expected 3 or 4 numbers"},
        {"colour too short", R"({"color": [1, 0]})", "color: expected 3 or 4 numbers"},
        {"shader a number", R"({"shader": 5})", "shader: expected"},
        {"unknown shader", R"({"shader": "glossy"})", "shader: expected"},
        {"retro past 1", R"({"retro": 2})", "retro: expected a number from 0 to 1"},
        {"unknown sky", R"({"shader": "sky", "sky": "dusk"})", "sky: expected \"day\", \"evening\" or \"night\""},
        {"texture not named", R"({"texture": "Marble"})", "texture: no texture named \"Marble\""},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        const fs::path dir = lhtest::makeTempDir();
        // The stream is a temporary, destroyed at the end of this statement, which flushes and
        // closes the file before load reads it. "Good" stands beside the row's "Bad" material, so
        // each row also shows that one bad entry does not take its neighbour with it.
        std::ofstream(dir / "materials.json") << R"({"textures": {"Wood": "gen:wood"}, "materials": {"Bad": )"
                                              << r.material << R"(, "Good": {"color": [0, 1, 0], "texture": "Wood"}}})";
        lh::Log log;
        lh::AssetLibrary assets;
        // The load as a whole reports failure even though "Good" is kept, so false does not mean
        // that the library is empty.
        EXPECT_FALSE(assets.load(dir, log));
        ASSERT_EQ(errorLines(log), 1);
        // front() is the error only while nothing else is logged before it: errorLines skips other
        // lines, but front() does not.
        const std::string& line = log.lines().front();
        EXPECT_NE(line.find("material \"Bad\""), std::string::npos) << line;
        EXPECT_NE(line.find(r.mentions), std::string::npos) << line;
        // ASSERT, because the next line dereferences the pointer.
        ASSERT_NE(assets.material("Good"), nullptr);
        EXPECT_FLOAT_EQ(assets.material("Good")->color.g, 1);
        fs::remove_all(dir);
    }
}

// The empty "textures" is valid, so the one error must come from the misspelt "materails" key
// itself.
TEST(StrictFiles, TheMaterialFilesTopLevelIsChecked) {
    const fs::path dir = lhtest::makeTempDir();
    std::ofstream(dir / "materials.json") << R"({"textures": {}, "materails": {}})";
    lh::Log log;
    lh::AssetLibrary assets;
    EXPECT_FALSE(assets.load(dir, log));
    ASSERT_EQ(errorLines(log), 1);
    EXPECT_NE(log.lines().front().find("did you mean \"materials\""), std::string::npos) << log.lines().front();
    fs::remove_all(dir);
}

TEST(StrictFiles, AnUnknownSettingIsNamedWithTheNearestAndSkipped) {
    const fs::path dir = lhtest::makeTempDir();
    std::ofstream(dir / "settings.json") << R"({"screen": {"widht": 800, "height": 600}})";
    // Nested keys are joined with dots, so "widht" inside "screen" is looked up as "screen.widht".
    // "screen.height" has to be listed too, or it would add a second error line.
    const std::vector<std::string> known{"screen.width", "screen.height", "render.scale"};
    lh::Log log;
    lh::Settings settings;
    // Unlike a bad material, an unknown setting does not fail the load: the result is true and the
    // slip shows only in the log.
    EXPECT_TRUE(settings.loadFile(dir / "settings.json", log, false, &known));
    ASSERT_EQ(errorLines(log), 1);
    EXPECT_NE(log.lines().front().find("\"screen.widht\": unknown setting (did you mean \"screen.width\"?)"),
              std::string::npos)
        << log.lines().front();
    // The value 800 is dropped, not stored under the misspelt name.
    EXPECT_FALSE(settings.has("screen.widht"));
    // The fallback 0 differs from the 600 in the file, so a setting that was lost cannot pass for
    // one that was read.
    EXPECT_EQ(settings.getInt("screen.height", 0), 600);  // the rest of the file still counts
    fs::remove_all(dir);
}

}  // namespace
