// SPDX-License-Identifier: MIT
// The level catalogue: read strictly (a bad value leaves its level out with one line naming the
// file, the level and the field, and the other levels load), the game going on with a bad one,
// the replays' level data version following it; and the shipped catalogue held against the rules
// it records, which stay with their components: level selection's buttons, the guidance arrows,
// the finish each level's layout holds and the level each finish zone unlocks.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/SceneManager.h"
#include "engine/runtime/EngineAssembly.h"
#include "engine/store/Prefs.h"
#include "game/flow/LevelsController.h"
#include "game/level/LevelCatalogue.h"
#include "game/level/LevelRun.h"
#include "tests/TempDir.h"
#include "tests/TestEngine.h"

namespace {

using game::LevelCatalogue;
using nlohmann::json;

// Two levels: one with every field set, one with every field at "none".
const char* const kTwoLevels = R"({"about": "two levels", "levels": [
  {"level": 1, "selectable": true, "needsUnlock": false,
   "row": {"levelObject": 3, "greenery": true, "cargo": "Plants", "lightOff": true, "sky": "evening",
           "weather": "snow", "startPoint": 9, "hideStartMarker": true},
   "arrow": 4, "brief": "Mind the pond", "par": 95.5, "finish": "Garagegetcrashedcar", "unlocks": 2, "dark": true},
  {"level": 2, "selectable": false, "needsUnlock": true, "row": null, "arrow": null, "brief": "", "par": null,
   "finish": null, "unlocks": null, "dark": false}
]})";

LevelCatalogue loadText(const lhtest::TempDir& dir, const std::string& text) {
    // The stream is a temporary, so it is closed and its text written out at the end of this
    // statement, before load() opens the same file.
    std::ofstream(dir.path / "catalogue.json") << text;
    return LevelCatalogue::load(dir.path / "catalogue.json");
}

// The level numbers in the catalogue's own order, as in "1,2", so one comparison checks both which
// levels are there and how they are ordered. An empty catalogue gives an empty string.
std::string numbers(const LevelCatalogue& c) {
    std::string out;
    for (const auto& l : c.levels()) out += (out.empty() ? "" : ",") + std::to_string(l.number);
    return out;
}

TEST(LevelCatalogue, ReadsEveryFieldOfAnEntry) {
    lhtest::TempDir dir;
    const LevelCatalogue c = loadText(dir, kTwoLevels);
    EXPECT_TRUE(c.errors().empty());
    // An ASSERT, because the lookups below dereference find() without a check and a missing level
    // gives nullptr.
    ASSERT_EQ(numbers(c), "1,2");
    const LevelCatalogue::Level& one = *c.find(1);
    EXPECT_TRUE(one.selectable);
    EXPECT_FALSE(one.needsUnlock);
    ASSERT_TRUE(one.row);
    EXPECT_EQ(one.row->levelObject, 3);
    EXPECT_TRUE(one.row->greenery);
    EXPECT_EQ(one.row->cargo, "Plants");
    EXPECT_TRUE(one.row->lightOff);
    EXPECT_EQ(one.row->sky, LevelCatalogue::Sky::Evening);
    EXPECT_EQ(one.row->weather, LevelCatalogue::Weather::Snow);
    EXPECT_EQ(one.row->startPoint, 9);
    EXPECT_TRUE(one.row->hideStartMarker);
    EXPECT_EQ(one.arrow, 4);
    EXPECT_EQ(one.brief, "Mind the pond");
    EXPECT_FLOAT_EQ(one.par, 95.5f);
    EXPECT_EQ(one.finish, LevelCatalogue::Finish::Garage);
    EXPECT_EQ(one.unlocks, 2);
    EXPECT_TRUE(one.dark);
    const LevelCatalogue::Level& two = *c.find(2);
    EXPECT_FALSE(two.selectable);
    EXPECT_TRUE(two.needsUnlock);
    EXPECT_FALSE(two.row);
    // A null in the file is read as 0 for the arrow, the par time and the unlocked level, so 0
    // stands for "none" in these fields and cannot be a real value.
    EXPECT_EQ(two.arrow, 0);
    EXPECT_EQ(two.par, 0);
    EXPECT_EQ(two.finish, LevelCatalogue::Finish::None);
    EXPECT_EQ(two.unlocks, 0);
    EXPECT_EQ(c.find(3), nullptr);
    // Level 1 uses level object 3 and level 2 has no row. Level objects are numbered from 0, so a
    // highest index of 3 needs four of them.
    EXPECT_EQ(c.levelObjectsNeeded(), 4);
    EXPECT_EQ(c.describeLevels(), "a level from 1 to 2");
}

TEST(LevelCatalogue, ABadValueLeavesItsLevelOutWithOneLineNamingTheFileTheLevelAndTheField) {
    struct Case {
        const char* what;
        std::function<void(json&)> edit;
        const char* line;  // after "levels: FILE: "
        const char* left;  // the levels still there
    };
    // Index 0 edits level 1 and index 1 edits level 2. The line names the level once its number
    // has been read, otherwise the entry counted from 1: levels[1] replaced by a string is "entry
    // 2". Of two entries with the same number the first stays. Level 1 unlocks level 2, yet
    // leaving level 2 out must not add a second line.
    const Case cases[] = {
        {"a sky of no preset", [](json& c) { c["levels"][0]["row"]["sky"] = "dusk"; },
         R"(level 1: row.sky: expected "day", "evening", "night" or null)", "2"},
        {"a start point without a field", [](json& c) { c["levels"][0]["row"]["startPoint"] = 15; },
         "level 1: row.startPoint: expected an integer from 1 to 14 or null", "2"},
        {"an empty cargo name", [](json& c) { c["levels"][0]["row"]["cargo"] = ""; },
         "level 1: row.cargo: expected a name or null", "2"},
        {"a row that is no object", [](json& c) { c["levels"][0]["row"] = 3; },
         "level 1: row: expected an object or null", "2"},
        {"a row key missing", [](json& c) { c["levels"][0]["row"].erase("weather"); }, "level 1: row.weather: missing",
         "2"},
        {"a finish of no component", [](json& c) { c["levels"][0]["finish"] = "levelcompleted"; },
         R"(level 1: finish: expected "levecompleted", "Garagegetcrashedcar", "GETHELICOPTERLEVEL9" or null)", "2"},
        {"a par time below zero", [](json& c) { c["levels"][0]["par"] = -5; },
         "level 1: par: expected seconds (a number above 0) or null", "2"},
        {"a number as a flag", [](json& c) { c["levels"][1]["selectable"] = 1; },
         "level 2: selectable: expected true or false", "1"},
        {"a key missing", [](json& c) { c["levels"][1].erase("brief"); }, "level 2: brief: missing", "1"},
        {"a misspelt key", [](json& c) { c["levels"][1]["breif"] = "x"; },
         R"(level 2: breif: unknown key (did you mean "brief"?))", "1"},
        {"a level given twice", [](json& c) { c["levels"][1]["level"] = 1; }, "level 1: level: given twice", "1"},
        {"a level that is no number", [](json& c) { c["levels"][0]["level"] = "one"; },
         "entry 1: level: expected an integer from 1 to 999", "2"},
        {"an entry that is no object", [](json& c) { c["levels"][1] = "level 2"; }, "entry 2: expected an object", "1"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        lhtest::TempDir dir;
        // Parsed afresh for each case, so an edit cannot carry over into the next one.
        json text = json::parse(kTwoLevels);
        k.edit(text);
        const LevelCatalogue c = loadText(dir, text.dump());
        // Checks the count first, as the next line reads errors()[0]. Exactly one also means that
        // a bad value sets off no follow-up errors.
        ASSERT_EQ(c.errors().size(), 1u);
        EXPECT_EQ(c.errors()[0], "levels: " + (dir.path / "catalogue.json").string() + ": " + k.line);
        EXPECT_EQ(numbers(c), k.left);
    }
}

TEST(LevelCatalogue, AFileThatCannotBeReadGivesNoLevels) {
    struct Case {
        const char* what;
        const char* text;  // nullptr: no file
        const char* line;
        const char* left;
    };
    // In each case load() must return an empty catalogue carrying its error, not throw. The last
    // one has a valid but empty list, so its error comes from the unknown key alone.
    const Case cases[] = {
        {"no file", nullptr, "cannot open the level catalogue", ""},
        {"not JSON", R"({"levels": [)", "malformed JSON", ""},
        {"no list", R"({"levels": {"level": 1}})", "levels: expected an array of levels", ""},
        {"an unknown key beside the list", R"({"levls": 2, "levels": []})",
         R"(levls: unknown key (did you mean "levels"?))", ""},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        lhtest::TempDir dir;
        // Without a text nothing is written, so load() is given a path in the new folder at which
        // no file exists.
        const LevelCatalogue c = k.text ? loadText(dir, k.text) : LevelCatalogue::load(dir.path / "catalogue.json");
        ASSERT_EQ(c.errors().size(), 1u);
        EXPECT_EQ(c.errors()[0], "levels: " + (dir.path / "catalogue.json").string() + ": " + k.line);
        EXPECT_EQ(numbers(c), k.left);
        EXPECT_EQ(c.levelObjectsNeeded(), 0);
    }
}

// The game's assets in a folder of their own, the level catalogue edited (or, with `remove`, gone).
struct AssetsCopy {
    explicit AssetsCopy(const std::function<void(json&)>& edit, bool remove = false) {
        // The members below are initialised before this body runs, so root is already set. Working
        // on a full copy keeps the edits away from the shipped assets.
        std::filesystem::copy(lh::defaultAssetsDir(), root, std::filesystem::copy_options::recursive);
        const auto file = LevelCatalogue::fileIn(root);
        if (remove) {
            std::filesystem::remove(file);
            return;
        }
        // An empty function, as made from nullptr, leaves the copied catalogue byte for byte as it
        // was, without a pass through the JSON parser.
        if (!edit) return;
        // The input stream is a temporary that is closed after this line, so the file is no longer
        // open for reading when it is overwritten below.
        json c = json::parse(std::ifstream(file));
        edit(c);
        std::ofstream(file) << c.dump();
    }
    // Must stay declared above root: members are initialised in the order of their declaration,
    // and root is built from dir.path.
    lhtest::TempDir dir;
    std::filesystem::path root = dir.path / "assets";
};

int countErrors(lhtest::TestEngine& te, const std::string& text) {
    int n = 0;
    // The rfind with position 0 tests for a prefix. An empty text is found in any line, so
    // countErrors(te, "") gives the number of all error lines.
    for (const std::string& l : te->log().lines())
        if (l.rfind("error:", 0) == 0 && l.find(text) != std::string::npos) ++n;
    return n;
}

std::string shownLevelObjects(lhtest::TestEngine& te) {
    std::string out;
    for (auto& c : te.find("/Levels")->children())
        if (c->activeInHierarchy()) out += (out.empty() ? "" : ",") + c->name();
    return out;
}

TEST(BadCatalogue, TheGameGoesOnWithOneErrorLineAndTheOtherLevels) {
    struct Case {
        const char* what;
        // Built directly in its place in the array, without a copy or a move, as C++17 guarantees
        // for a temporary used as an initialiser. The loop takes each case by reference for the
        // same reason.
        AssetsCopy assets;
        const char* line;       // the one error line says this
        const char* levelOne;   // level objects shown on level 1
        const char* levelFour;  // and on level 4
    };
    // With level 1's entry left out, level 1 shows no level object while level 4 still shows its
    // own. With no catalogue neither level shows one, but the scene must still load.
    Case cases[] = {
        {"level 1's sky misspelt", AssetsCopy([](json& c) { c["levels"][0]["row"]["sky"] = "dusk"; }),
         "catalogue.json: level 1: row.sky: expected", "", "Level04"},
        {"no catalogue", AssetsCopy(nullptr, true), "catalogue.json: cannot open the level catalogue", "", ""},
    };
    for (Case& k : cases) {
        SCOPED_TRACE(k.what);
        lhtest::TestEngine te({}, true, k.assets.root);
        // Counted before launch(), so the catalogue has to be read and reported while the engine
        // is being built. The next line makes sure that this one error is the expected one.
        EXPECT_EQ(countErrors(te, "levels: "), 1);
        EXPECT_EQ(countErrors(te, k.line), 1);
        ASSERT_TRUE(te->launch());
        te.frames(1);
        for (auto [level, shown] : {std::pair{1, k.levelOne}, std::pair{4, k.levelFour}}) {
            game::LevelsController::LevelNo = level;
            ASSERT_TRUE(te->scenes().loadNow(2));
            te.frames(2);
            EXPECT_EQ(shownLevelObjects(te), shown) << "level " << level;
        }
        // The empty text counts all errors since the engine started. Two level loads later the
        // total must still be 1, so the bad catalogue is not reported again for each scene.
        EXPECT_EQ(countErrors(te, ""), 1) << "nothing else goes wrong";
        // The static outlives the engine, so it is put back to 0 before the next case or test.
        game::LevelsController::LevelNo = 0;
    }
}

TEST(BadCatalogue, AnEditOfTheCatalogueIsANewLevelDataVersion) {
    AssetsCopy same(nullptr);
    // Index 2 is the third entry. A change to a single par time must be enough to give another
    // version, while the untouched copy in another folder keeps the shipped one.
    AssetsCopy edited([](json& c) { c["levels"][2]["par"] = 111; });
    const std::string shipped = game::LevelRun::levelDataVersion(lh::defaultAssetsDir());
    EXPECT_EQ(game::LevelRun::levelDataVersion(same.root), shipped);
    EXPECT_NE(game::LevelRun::levelDataVersion(edited.root), shipped);
}

// --- the shipped catalogue against the rules ---------------------------------------------------

const LevelCatalogue& shipped() { return LevelCatalogue::forAssets(lh::defaultAssetsDir()); }

TEST(ShippedCatalogue, ListsTheFifteenLevelsWithoutAnError) {
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(shipped().errors().empty()) << shipped().errors().front();
    EXPECT_EQ(numbers(shipped()), "1,2,3,4,5,6,7,8,9,10,11,12,13,14,15");
}

// Level selection's button of each level: there when the level is selectable; on a fresh install
// it starts the level unless the level needs its unlock key, and with the key it starts it.
TEST(ShippedCatalogue, SaysWhatEachLevelSelectionButtonDoes) {
    lhtest::TestEngine te;
    ASSERT_TRUE(te->launch());  // the ad manager the buttons ask for an interstitial
    te.frames(1);
    std::string locks;
    // Builds the list "/Lock0", "/Lock1" and so on up to "/Lock14", matching the fifteen objects
    // made below. The component is thus given a lock object for each level.
    for (int i = 0; i < 15; ++i) locks += std::string(i ? ", " : "") + "\"/Lock" + std::to_string(i) + "\"";
    std::string objects;
    for (int i = 0; i < 15; ++i) objects += R"({"name": "Lock)" + std::to_string(i) + R"("},)";
    // loadScene gives an empty string on success, otherwise a text that the failed assertion
    // prints.
    ASSERT_EQ(te.loadScene(R"({"name": "select", "objects": [)" + objects +
                           R"({"name": "Loading", "active": false},
        {"name": "Select", "components": [{"type": "LevelsController", "LoadingPanel": "/Loading", "locks": [)" +
                           locks + "]}]}]}"),
              "");
    te.frames(1);
    lh::Component* select = te.find("/Select")->components().front().get();
    const lh::TypeInfo& info = *te->registry().find("LevelsController");
    for (const LevelCatalogue::Level& l : shipped().levels()) {
        SCOPED_TRACE("level " + std::to_string(l.number));
        const lh::OperationInfo* tap = info.operation("On" + std::to_string(l.number));
        // The operation is looked up by name, "On7" for level 7, and must exist exactly when the
        // catalogue calls the level selectable. An operation too many fails just like a missing
        // one.
        ASSERT_EQ(tap != nullptr, l.selectable);
        if (!tap) continue;
        game::LevelsController::LevelNo = 0;
        te->guard(select, tap->name, [&] { tap->call(*select, 0); });
        // Both sides are truth values: for a level that needs its key the tap must not set
        // LevelNo, so false is compared with false; for an open level both are true.
        EXPECT_EQ(game::LevelsController::LevelNo == l.number, !l.needsUnlock) << "with no key";
        te->prefs().setInt("Level" + std::to_string(l.number), 1);
        // Cleared again, because an open level has already set the number with the first tap and
        // the second check would then pass whatever this tap does.
        game::LevelsController::LevelNo = 0;
        te->guard(select, tap->name, [&] { tap->call(*select, 0); });
        EXPECT_EQ(game::LevelsController::LevelNo, l.number) << "with its key";
    }
    game::LevelsController::LevelNo = 0;
}

TEST(ShippedCatalogue, ShowsTheArrowEachLevelShows) {
    std::string objects, fields;
    for (int i = 1; i <= 15; ++i) {
        const std::string n = std::to_string(i);
        objects += R"({"name": "arrow)" + n + R"(", "active": false},)";
        // Begins with a comma because the fields follow the component's type in the scene text;
        // arrow 3 adds "arrowlvl3": "/arrow3".
        fields += R"(, "arrowlvl)" + n + R"(": "/arrow)" + n + R"(")";
    }
    const std::string scene = R"({"name": "arrows", "objects": [)" + objects +
                              R"({"name": "Guide", "components": [{"type": "GetArrowPosition")" + fields + "}]}]}";
    lhtest::TestEngine te;
    for (const LevelCatalogue::Level& l : shipped().levels()) {
        SCOPED_TRACE("level " + std::to_string(l.number));
        game::LevelsController::LevelNo = l.number;
        // Loaded anew for each level, after LevelNo is set, so that all arrows start inactive and
        // one shown for the previous level cannot be counted.
        ASSERT_EQ(te.loadScene(scene), "");
        te.frames(1);
        // Ends as 0 for no arrow, the arrow's number for exactly one and -1 for more: arrows 2 and
        // 5 give 2, then -1, which matches no arrow number. A level without an arrow expects 0.
        int shown = 0;
        for (int i = 1; i <= 15; ++i)
            if (te.find("/arrow" + std::to_string(i))->activeSelf()) shown = shown ? -1 : i;
        EXPECT_EQ(shown, l.arrow);
    }
    game::LevelsController::LevelNo = 0;
}

// The finish components live in the gameplay scene once the level is set up: the level object's
// own, or the one at the arrow it shows.
TEST(ShippedCatalogue, NamesTheFinishEachLevelsLayoutHolds) {
    lhtest::TestEngine te;
    ASSERT_TRUE(te->launch());
    for (const LevelCatalogue::Level& l : shipped().levels()) {
        SCOPED_TRACE("level " + std::to_string(l.number));
        game::LevelsController::LevelNo = l.number;
        ASSERT_TRUE(te->scenes().loadNow(2));
        te.frames(1);
        std::vector<lh::Component*> live;
        te->collectLiveComponents(live);
        // Names are joined with commas, so a level holding two finishes gives a text that equals
        // no single finish name and fails. For a level without a finish the joined text stays
        // empty, which must match the name of Finish::None.
        std::string finishes;
        for (lh::Component* c : live) {
            const std::string t(c->typeName());
            if (t == "levecompleted" || t == "Garagegetcrashedcar" || t == "GETHELICOPTERLEVEL9")
                finishes += (finishes.empty() ? "" : ",") + t;
        }
        EXPECT_EQ(finishes, LevelCatalogue::finishName(l.finish));
    }
    game::LevelsController::LevelNo = 0;
}

// Each finish zone as physics calls it, on each level that uses its kind: the key it writes is
// the one of the level the catalogue says it unlocks.
TEST(ShippedCatalogue, NamesTheLevelEachFinishUnlocks) {
    // Each zone object is named after its component type, so the path can be made from
    // finishName(). All three zones show the same Panel, which lets one check tell whether any of
    // them finished.
    const char* const scene = R"({"name": "finishes", "objects": [
        {"name": "Truck", "tag": "Player", "components": [{"type": "RigidBody", "kinematic": true, "useGravity": false}]},
        {"name": "Wreck", "tag": "CrashedCar"},
        {"name": "Panel", "active": false}, {"name": "Banner", "active": false},
        {"name": "GarageCar", "active": false}, {"name": "MainCam"}, {"name": "GarageCam", "active": false},
        {"name": "Carrier", "components": [{"type": "PathMover", "points": [[0, 0, 0], [1, 0, 0], [2, 0, 0], [3, 0, 0]]}]},
        {"name": "levecompleted", "components": [{"type": "levecompleted", "levelcompletedPanel": "/Panel"}]},
        {"name": "Garagegetcrashedcar", "components": [{"type": "Garagegetcrashedcar", "garagecar": "/GarageCar",
          "maincam": "/MainCam", "garagecam": "/GarageCam", "levelcompletepanel": ["/Panel", "/Banner"]}]},
        {"name": "GETHELICOPTERLEVEL9", "components": [{"type": "GETHELICOPTERLEVEL9",
          "levelcompletepanel": ["/Panel", "/Banner"], "aircraftcarrier": "/Carrier"}]}
    ]})";
    lhtest::TestEngine te;
    ASSERT_TRUE(te->launch());  // the ad manager the general finish asks for an interstitial
    te.frames(1);
    for (const LevelCatalogue::Level& l : shipped().levels()) {
        SCOPED_TRACE("level " + std::to_string(l.number));
        if (l.finish == LevelCatalogue::Finish::None) {
            EXPECT_EQ(l.unlocks, 0) << "no finish, nothing unlocked";
            continue;
        }
        // The prefs belong to the engine, which is shared by all levels here, so keys written for
        // the level before are removed. The range goes one past the last level, so that a key for
        // a level 16 would be noticed too.
        for (int n = 2; n <= 16; ++n) te->prefs().deleteKey("Level" + std::to_string(n));
        // The time scale is shared as well; setting it to 1 keeps a change made during the
        // previous finish from affecting the run below.
        te->time().setScale(1);
        game::LevelsController::LevelNo = l.number;
        ASSERT_EQ(te.loadScene(scene), "");
        te.frames(1);
        const char* kind = LevelCatalogue::finishName(l.finish);
        lh::Component& zone = *te.find(std::string("/") + kind)->components().front();
        // The garage finish is triggered by the object tagged CrashedCar, the other two by the one
        // tagged Player.
        lh::Object& body = *te.find(l.finish == LevelCatalogue::Finish::Garage ? "/Wreck" : "/Truck");
        // The handler is called directly, so the scene needs no colliders or real contact.
        te->guard(&zone, "onTriggerEnter", [&] { zone.onTriggerEnter(body); });
        // Lets game time pass before the panel is checked, so a finish may take up to 2.2 seconds
        // to show it. A longer delay in a finish component needs a longer run here.
        te.run(2.2f);
        ASSERT_TRUE(te.find("/Panel")->activeSelf()) << kind << " did not finish";
        // Numbers are joined without a separator, which stays clear because the search starts at
        // 2: "12" can only be level 12, while keys for 2 and 3 give "23" and match no level.
        std::string written;
        for (int n = 2; n <= 16; ++n)
            if (te->prefs().hasKey("Level" + std::to_string(n))) written += std::to_string(n);
        // An unlocks of 0 expects no key at all, so a finish that unlocks nothing must leave the
        // prefs without any of these keys.
        EXPECT_EQ(written, l.unlocks ? std::to_string(l.unlocks) : "") << kind;
    }
    game::LevelsController::LevelNo = 0;
}

}  // namespace
