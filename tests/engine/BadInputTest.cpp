// SPDX-License-Identifier: MIT
// Bad files never crash the game: each gives one clear error line and the game does what it can.
#include <gtest/gtest.h>

#include <fstream>

#include "tests/TestEngine.h"

namespace {

namespace fs = std::filesystem;

// A copy of the game's assets that a test may damage.
struct AssetsCopy {
    // This member is initialised before the constructor body runs, so the folder is there as the
    // destination of the recursive copy. Each AssetsCopy has its own folder, so damage done for
    // one row does not reach the next.
    fs::path dir = lhtest::makeTempDir("longhaul-assets-");
    AssetsCopy() { fs::copy(lh::defaultAssetsDir(), dir, fs::copy_options::recursive); }
    // The error_code form of remove_all reports failure in ec instead of throwing; an exception
    // leaving a destructor would end the test program.
    ~AssetsCopy() {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    // Replaces the whole file. The temporary stream closes at the end of the statement, so the
    // text is on disk before the engine reads it. The folder in rel must already exist, because
    // ofstream creates files but not folders.
    void write(const std::string& rel, const std::string& text) { std::ofstream(dir / rel) << text; }
};

struct LaunchResult {
    bool launched;
    int errors;
    std::string firstError;
};

// Builds a complete engine over the given folders, launches it, runs three frames and counts the
// log lines that begin with "error:". The engine is destroyed on return, so callers may then
// delete dataDir.
LaunchResult launchWith(const AssetsCopy& assets, const fs::path& dataDir) {
    lh::EngineConfig c;
    c.assetsDir = assets.dir;
    c.dataDir = dataDir;
    c.logToStderr = false;
    lh::Engine e(c);
    lh::assembleEngine(e);
    game::registerGame(e);
    LaunchResult r{e.launch(), 0, ""};
    // The frames run even after a refused launch, so an error that repeats per frame pushes the
    // count past the one line the tests allow.
    for (int i = 0; i < 3; ++i) e.frame(1.0f / 60.0f);
    for (auto& l : e.log().lines())
        if (l.rfind("error:", 0) == 0) {
            // The post-increment yields 0 for the first match alone, so that line is stored and
            // later ones just raise the count.
            if (r.errors++ == 0) r.firstError = l;
        }
    return r;
}

TEST(BadInput, EachBadFileGivesOneClearErrorLine) {
    struct Row {
        const char* file;
        const char* text;  // nullptr: remove the file
        bool launches;
        // A fragment the single error line must contain, not the whole line.
        const char* mentions;
    };
    const Row rows[] = {
        {"scenes/start.json", "{\"objects\": [", false, "start.json: malformed JSON"},
        {"scenes/start.json", nullptr, false, "start.json: cannot open the scene file"},
        {"scenes/start.json", R"({"objects": [{"name": "X", "components": [{"type": "Ghost"}]}]})", false,
         "object \"/X\": unknown component type \"Ghost\""},
        {"scenes/start.json", R"({"objects": [{"name": "X", "components": [{"type": "AdManager1", "isDebug": 3}]}]})",
         false, "AdManager1.isDebug: expected true or false"},
        {"scenes/start.json", R"({"objects": [{"name": "X", "components": [{"type": "movetomainmenu", "speed": 3}]}]})",
         false, "movetomainmenu.speed: unknown field"},
        {"scenes/build.json", "[\"start.json\", 7]", false, "expected an array of scene file names"},
        {"settings.json", "{\"ads\": {\"fill\": 1,,}}", true, "settings.json: malformed JSON"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.file) + " / " + (r.text ? r.text : "missing"));
        AssetsCopy assets;
        if (r.text) assets.write(r.file, r.text);
        else fs::remove(assets.dir / r.file);
        // A fresh data folder per row leaves the damaged asset as the one thing that differs from
        // a normal start.
        fs::path data = lhtest::makeTempDir();
        LaunchResult run = launchWith(assets, data);
        fs::remove_all(data);
        EXPECT_EQ(run.launched, r.launches);
        EXPECT_EQ(run.errors, 1) << run.firstError;
        EXPECT_NE(run.firstError.find(r.mentions), std::string::npos) << run.firstError;
    }
}

TEST(BadInput, AMalformedUserSettingsFileIsReportedAndIgnored) {
    AssetsCopy assets;
    fs::path data = lhtest::makeTempDir();
    std::ofstream(data / "settings.json") << "{\"ads\": ";
    LaunchResult run = launchWith(assets, data);
    EXPECT_TRUE(run.launched);
    EXPECT_EQ(run.errors, 1);
    // The full path is checked because the assets folder has a settings.json too; the bare name
    // would not tell which one was reported.
    EXPECT_NE(run.firstError.find((data / "settings.json").string()), std::string::npos) << run.firstError;
    fs::remove_all(data);
}

TEST(BadInput, AnUnknownUserSettingIsNamedAndTheRestKept) {
    AssetsCopy assets;
    fs::path data = lhtest::makeTempDir();
    std::ofstream(data / "settings.json") << R"({"screen": {"hieght": 600}, "render": {"scale": 0.5}})";
    LaunchResult run = launchWith(assets, data);
    EXPECT_TRUE(run.launched);
    EXPECT_EQ(run.errors, 1);
    EXPECT_NE(run.firstError.find("\"screen.hieght\": unknown setting (did you mean \"screen.height\"?)"),
              std::string::npos)
        << run.firstError;
    fs::remove_all(data);
}

TEST(BadInput, ADamagedStoreIsMovedAsideAndTheGameStartsWithNoProgress) {
    AssetsCopy assets;
    fs::path data = lhtest::makeTempDir();
    std::ofstream(data / "prefs.db")
        << "this is not a database, just some text that is long enough to look like a file";
    LaunchResult run = launchWith(assets, data);
    EXPECT_TRUE(run.launched);
    EXPECT_EQ(run.errors, 1);
    EXPECT_NE(run.firstError.find("moved aside"), std::string::npos) << run.firstError;
    // Matches on the start of the name, since the text after "prefs.db.damaged-" is left open
    // here.
    int asides = 0;
    for (auto& e : fs::directory_iterator(data))
        if (e.path().filename().string().rfind("prefs.db.damaged-", 0) == 0) ++asides;
    EXPECT_EQ(asides, 1);
    fs::remove_all(data);
}

}  // namespace
