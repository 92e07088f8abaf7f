// SPDX-License-Identifier: MIT
// Where the player's files go (the XDG rules, relative variables ignored) and the one-time move
// of the settings and the log out of the single data folder of earlier versions: nothing lost.
#include "engine/desktop/XdgFolders.h"

#include <gtest/gtest.h>

#include <sys/stat.h>  // umask
#include <unistd.h>    // geteuid

#include <filesystem>
#include <map>
#include <string>

#include "tests/TempDir.h"

namespace {

namespace fs = std::filesystem;

using lhtest::TempDir;

lh::Getenv envOf(const std::map<std::string, std::string>& vars) {
    return [vars](const char* name) -> const char* {
        auto it = vars.find(name);
        return it == vars.end() ? nullptr : it->second.c_str();
    };
}

using lhtest::readFile;
using lhtest::writeFile;

TEST(DataFoldersTest, FoldersFollowTheXdgRules) {
    struct Case {
        const char* what;
        std::map<std::string, std::string> env;
        const char *config, *state, *data;
    };
    const Case cases[] = {
        {"defaults under HOME",
         {{"HOME", "/home/p"}},
         "/home/p/.config/longhaul",
         "/home/p/.local/state/longhaul",
         "/home/p/.local/share/longhaul"},
        {"absolute variables win",
         {{"HOME", "/home/p"}, {"XDG_CONFIG_HOME", "/c"}, {"XDG_STATE_HOME", "/s"}, {"XDG_DATA_HOME", "/d"}},
         "/c/longhaul",
         "/s/longhaul",
         "/d/longhaul"},
        {"relative and empty variables are ignored",
         {{"HOME", "/home/p"}, {"XDG_CONFIG_HOME", "conf"}, {"XDG_STATE_HOME", ""}, {"XDG_DATA_HOME", "./d"}},
         "/home/p/.config/longhaul",
         "/home/p/.local/state/longhaul",
         "/home/p/.local/share/longhaul"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto f = lh::xdgDataFolders(envOf(c.env));
        EXPECT_EQ(f.config(), fs::path(c.config));
        EXPECT_EQ(f.state(), fs::path(c.state));
        EXPECT_EQ(f.data(), fs::path(c.data));
    }
}

TEST(DataFoldersTest, WithoutAHomeTheFilesShareATemporaryFolder) {
    const auto f = lh::xdgDataFolders(envOf({{"XDG_DATA_HOME", "/d"}}));
    EXPECT_EQ(f.data(), fs::path("/d/longhaul"));
    EXPECT_TRUE(f.config().is_absolute());
    EXPECT_EQ(f.config(), f.state());
    EXPECT_EQ(f.config().filename(), "longhaul");
}

// The single data folder of earlier versions, with everything a player may have in it.
struct EarlierLayout {
    TempDir home;
    lh::DataFolders folders{home.path / "config/longhaul", home.path / "state/longhaul", home.path / "data/longhaul"};
    EarlierLayout() {
        writeFile(folders.data() / "prefs.db", "progress bytes");
        writeFile(folders.data() / "prefs.db.damaged-20260101", "an old damaged store");
        writeFile(folders.data() / "settings.json", R"({"render": {"scale": 0.5}})");
        writeFile(folders.data() / "longhaul.log", "info: an earlier run\n");
    }
};

TEST(DataFoldersTest, TheEarlierLayoutMovesOverOnceAndLosesNothing) {
    EarlierLayout old;
    const auto& f = old.folders;
    const auto notes = lh::migrateEarlierLayout(f);

    EXPECT_EQ(readFile(f.config() / "settings.json"), R"({"render": {"scale": 0.5}})");
    EXPECT_EQ(readFile(f.state() / "longhaul.log"), "info: an earlier run\n");
    EXPECT_FALSE(fs::exists(f.data() / "settings.json"));
    EXPECT_FALSE(fs::exists(f.data() / "longhaul.log"));
    // The progress stays where it was, untouched.
    EXPECT_EQ(readFile(f.data() / "prefs.db"), "progress bytes");
    EXPECT_EQ(readFile(f.data() / "prefs.db.damaged-20260101"), "an old damaged store");
    ASSERT_EQ(notes.size(), 2u);
    for (const auto& n : notes) {
        EXPECT_EQ(n.level, lh::Log::Level::Info);
        EXPECT_NE(n.text.find("data folders: moved"), std::string::npos) << n.text;
    }
    // Once only: a second start finds nothing left to move.
    EXPECT_TRUE(lh::migrateEarlierLayout(f).empty());
    EXPECT_EQ(readFile(f.config() / "settings.json"), R"({"render": {"scale": 0.5}})");
}

TEST(DataFoldersTest, AFileAlreadyAtTheNewPlaceIsKeptAndTheOldOneSetBeside) {
    EarlierLayout old;
    const auto& f = old.folders;
    writeFile(f.config() / "settings.json", R"({"screen": {"width": 800}})");
    writeFile(f.config() / "settings.json.old", "an earlier leftover");
    const auto notes = lh::migrateEarlierLayout(f);

    EXPECT_EQ(readFile(f.config() / "settings.json"), R"({"screen": {"width": 800}})");
    EXPECT_EQ(readFile(f.config() / "settings.json.old"), "an earlier leftover");
    EXPECT_EQ(readFile(f.config() / "settings.json.old.2"), R"({"render": {"scale": 0.5}})");
    EXPECT_FALSE(fs::exists(f.data() / "settings.json"));
    ASSERT_FALSE(notes.empty());
    EXPECT_EQ(notes[0].level, lh::Log::Level::Warning);
    EXPECT_NE(notes[0].text.find("settings.json.old.2"), std::string::npos) << notes[0].text;
}

TEST(DataFoldersTest, OneFolderForEverythingMovesNothing) {
    TempDir dir;
    writeFile(dir.path / "settings.json", "{}");
    writeFile(dir.path / "longhaul.log", "info: kept\n");
    EXPECT_TRUE(lh::migrateEarlierLayout(lh::DataFolders::single(dir.path)).empty());
    EXPECT_EQ(readFile(dir.path / "settings.json"), "{}");
    EXPECT_EQ(readFile(dir.path / "longhaul.log"), "info: kept\n");
}

TEST(DataFoldersTest, AMoveThatFailsLeavesTheFileWhereItWas) {
    EarlierLayout old;
    const auto& f = old.folders;
    // The config folder's place is taken by a file: nothing can be created there.
    writeFile(f.config(), "not a folder");
    const auto notes = lh::migrateEarlierLayout(f);
    EXPECT_EQ(readFile(f.data() / "settings.json"), R"({"render": {"scale": 0.5}})");
    ASSERT_FALSE(notes.empty());
    EXPECT_EQ(notes[0].level, lh::Log::Level::Error);
    EXPECT_NE(notes[0].text.find("it stays where it is"), std::string::npos) << notes[0].text;
}

fs::perms permsOf(const fs::path& p) { return fs::status(p).permissions() & fs::perms::all; }

// The first start after an upgrade makes the new folders, and every one it makes (their parents
// too, as on a fresh account: ~/.config, ~/.local/state) is the player's alone, whatever the umask.
TEST(DataFoldersTest, TheFoldersTheMoveMakesAreThePlayersAlone) {
    const mode_t oldMask = ::umask(022);
    EarlierLayout old;
    const auto& f = old.folders;
    ASSERT_FALSE(fs::exists(f.config().parent_path()));
    ASSERT_FALSE(fs::exists(f.state().parent_path()));
    const auto notes = lh::migrateEarlierLayout(f);
    ::umask(oldMask);
    ASSERT_EQ(notes.size(), 2u);
    for (const fs::path& made : {f.config(), f.config().parent_path(), f.state(), f.state().parent_path()})
        EXPECT_EQ(permsOf(made), fs::perms::owner_all) << made;
    EXPECT_EQ(readFile(f.config() / "settings.json"), R"({"render": {"scale": 0.5}})");
}

// Without a home the files still get a folder no one else can have made, entered or linked
// first: the session's runtime folder when it is private, else one of a new unique name; never
// a fixed name under the shared temporary folder.
TEST(DataFoldersTest, WithoutAHomeTheFolderIsPrivateAndNeverAFixedName) {
    struct Case {
        const char* what;
        bool runtime;            // an XDG_RUNTIME_DIR is given
        fs::perms runtimePerms;  // and its permissions
        bool usesRuntime;        // the folder is inside it
    };
    const Case cases[] = {
        {"a private runtime folder", true, fs::perms::owner_all, true},
        {"a runtime folder others may enter", true, fs::perms::all, false},
        {"no runtime folder", false, fs::perms::none, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir tmp, runtime;
        // Made in advance by someone else, open to all.
        fs::create_directory(tmp.path / "longhaul");
        fs::permissions(tmp.path / "longhaul", fs::perms::all);
        fs::permissions(runtime.path, c.runtimePerms);
        std::map<std::string, std::string> env = {{"TMPDIR", tmp.path.string()}};
        if (c.runtime) env["XDG_RUNTIME_DIR"] = runtime.path.string();
        std::vector<lh::DataFolders::Note> notes;
        const auto f = lh::xdgDataFolders(envOf(env), &notes);
        EXPECT_EQ(f.config(), f.data());
        EXPECT_EQ(f.state(), f.data());
        EXPECT_NE(f.data(), tmp.path / "longhaul");
        EXPECT_EQ(f.data().filename(), "longhaul");
        const fs::path holder = f.data().parent_path();
        EXPECT_EQ(holder == runtime.path, c.usesRuntime) << f.data();
        if (!c.usesRuntime) {
            EXPECT_EQ(holder.parent_path(), tmp.path) << f.data();
            EXPECT_EQ(permsOf(holder), fs::perms::owner_all);
            struct stat st {};
            ASSERT_EQ(::lstat(holder.c_str(), &st), 0);
            EXPECT_TRUE(S_ISDIR(st.st_mode));
            EXPECT_EQ(st.st_uid, ::geteuid());
            // A second run without a home gets a folder of its own again.
            EXPECT_NE(lh::xdgDataFolders(envOf(env)).data(), f.data());
        }
        ASSERT_EQ(notes.size(), 1u);
        EXPECT_NE(notes[0].text.find(f.data().string()), std::string::npos) << notes[0].text;
        fs::permissions(runtime.path, fs::perms::owner_all);
    }
}

}  // namespace
