// SPDX-License-Identifier: MIT
// Settings files: nested objects become dotted keys, later files and overrides win, numbers keep
// their written text, and a bad file or value is one clear error line that never shows a secret.
#include "engine/data/Settings.h"

#include <gtest/gtest.h>

#include <unistd.h>  // getpid for unique temp folder names
#include <atomic>    // unique temp folder names
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace {

namespace fs = std::filesystem;

// Gives each test a fresh temporary folder, a log that is read from memory and an empty settings
// store. Tests usually write JSON text to a file in that folder, load it, and then compare the
// dotted keys, the values and the exact log lines. The log and the store last for a whole test, so
// table loops clear the log before each row, and rows that would leave keys behind use a store of
// their own. Later tests cover secret key names, the shipped defaults, the nesting limit and the
// cap on repeated errors.
class SettingsTest : public testing::Test {
protected:
    SettingsTest() {
        // The counter separates tests within one process and the process id separates test
        // programs running at the same time.
        static std::atomic<int> counter{0};
        dir = fs::temp_directory_path() /
              ("longhaul-settingstest-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        // Process ids are reused, so a folder of the same name may be left from an earlier run
        // that was cut short.
        fs::remove_all(dir);
        fs::create_directories(dir);
        log.setEcho(false);
    }
    ~SettingsTest() override {
        // With the error code a failed removal is ignored; an exception leaving a destructor would
        // end the whole test program.
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    fs::path write(const std::string& name, const std::string& text) {
        const fs::path p = dir / name;
        // Binary mode writes the bytes as given, so the line and column numbers expected by tests
        // hold on every platform. An existing file of that name is replaced, and the file is
        // closed when the statement ends.
        std::ofstream(p, std::ios::binary) << text;
        return p;
    }

    fs::path dir;
    lh::Log log;
    lh::Settings settings;
};

TEST_F(SettingsTest, NestedObjectsFlattenAndValuesKeepTheirText) {
    const fs::path f = write("settings.json", R"({
        "ads": {"fill": 0.5, "latency": 2, "bannerUnitId": "ca-app-pub-1/2", "rewarded": {"enabled": true}},
        "screen": {"width": 1280, "scale": 1.50, "big": 1e3, "offset": -7},
        "debug": false,
        "empty": {},
        "title": "Longhaul \"Cargo\" \u00e9"
    })");
    ASSERT_TRUE(settings.loadFile(f, log, true));
    EXPECT_TRUE(log.lines().empty());

    const std::pair<const char*, const char*> expected[] = {
        {"ads.fill", "0.5"},
        {"ads.latency", "2"},
        {"ads.bannerUnitId", "ca-app-pub-1/2"},
        {"ads.rewarded.enabled", "true"},
        {"screen.width", "1280"},
        {"screen.scale", "1.50"},
        {"screen.big", "1e3"},
        {"screen.offset", "-7"},
        {"debug", "false"},
        {"title", "Longhaul \"Cargo\" \xc3\xa9"},
    };
    for (const auto& [key, value] : expected) EXPECT_EQ(settings.getString(key), value) << key;
    // Matching the count as well as each value rules out extra keys, which the loop above would
    // not notice.
    EXPECT_EQ(settings.keys().size(), std::size(expected)) << "an empty object adds no key";
    EXPECT_FALSE(settings.has("ads"));
    EXPECT_FALSE(settings.has("empty"));
}

TEST_F(SettingsTest, TypedReadsAndFallbacks) {
    const char* values[][2] = {{"half", "0.5"}, {"two", "2"},       {"twoPointOh", "2.0"}, {"thousand", "1e3"},
                               {"word", "abc"}, {"trailing", "2x"}, {"huge", "1e10"},      {"inf", "inf"},
                               {"yes", "true"}, {"one", "1"},       {"no", "false"},       {"blank", ""}};
    for (const auto& kv : values) settings.set(kv[0], kv[1]);

    // The -9 used as a fallback below is not the value of any key, so reading -9 back means the
    // text was refused.
    struct Row {
        const char* key;
        double number;
        int integer;
        int boolean;
    };  // boolean -1: fallback
    // The readers differ in what they accept. "1e10" is a number but does not fit an int, "0.5" is
    // a number but not whole, and "2.0" and "1e3" do count as ints. "1" reads as a boolean while
    // "2" does not.
    const Row rows[] = {
        {"half", 0.5, -9, -1},   {"two", 2, 2, -1},        {"twoPointOh", 2, 2, -1}, {"thousand", 1000, 1000, -1},
        {"word", -9, -9, -1},    {"trailing", -9, -9, -1}, {"huge", 1e10, -9, -1},   {"inf", -9, -9, -1},
        {"yes", -9, -9, 1},      {"one", 1, 1, 1},         {"no", -9, -9, 0},        {"blank", -9, -9, -1},
        {"missing", -9, -9, -1},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.key);
        EXPECT_EQ(settings.getNumber(r.key, -9), r.number);
        EXPECT_EQ(settings.getInt(r.key, -9), r.integer);
        // Asking twice with opposite fallbacks tells a real value from a fallback: "abc" gives
        // true and then false, while "true" and "false" give the same answer both times.
        EXPECT_EQ(settings.getBool(r.key, true), r.boolean == -1 ? true : r.boolean == 1);
        EXPECT_EQ(settings.getBool(r.key, false), r.boolean == 1);
    }
    EXPECT_EQ(settings.getString("missing", "fallback"), "fallback");
}

TEST_F(SettingsTest, LaterFilesAndOverridesWin) {
    const fs::path base = write("base.json", R"({"ads": {"fill": 1, "latency": 1}, "share": {"subject": "Longhaul"}})");
    // The user file names only two settings, so merging goes key by key: ads.latency stays 1 from
    // the base file until the set call below makes it 3.
    const fs::path user = write("user.json", R"({"ads": {"fill": 0.25}, "share.subject": "Mine"})");
    ASSERT_TRUE(settings.loadFile(base, log, true));
    ASSERT_TRUE(settings.loadFile(user, log, false));
    settings.set("ads.latency", "3");

    EXPECT_EQ(settings.getString("ads.fill"), "0.25");
    EXPECT_EQ(settings.getString("ads.latency"), "3");
    EXPECT_EQ(settings.getString("share.subject"), "Mine") << "a dotted key and a nested one are the same key";
    EXPECT_TRUE(log.lines().empty());

    // A value given through set has no special rank, so loading the base file again puts latency
    // back to 1. Callers must therefore apply overrides after the files.
    ASSERT_TRUE(settings.loadFile(base, log, true));
    EXPECT_EQ(settings.getString("ads.latency"), "1") << "whatever comes last wins";
}

TEST_F(SettingsTest, MalformedFileIsOneLineWithPositionAndMergesNothing) {
    struct Row {
        const char* name;
        std::string text;
        int line;
        int column;
    };
    // Positions count from 1 and point at the character where parsing stops. In the secret row the
    // opening quote is column 21, the fourteen characters of the value fill 22 to 35, and the raw
    // newline, not allowed inside a JSON string, is column 36.
    const Row rows[] = {
        {"trailing comma", "{\n  \"ads\": {\n    \"fill\": 1,\n  }\n}\n", 4, 3},
        {"unterminated secret", "{\"net2\": {\"sdkKey\": \"s3cr3tKeyValue\n}}", 1, 36},
        {"empty file", "", 1, 1},
        {"text after the object", "{\"a\": 1}\n  trailing", 2, 5},  // stops where "true" fails
        {"missing colon", "{\"a\" 1}", 1, 6},
        {"bare word", "{\"a\": yes}", 1, 7},
    };
    // A key set beforehand shows that a failed load leaves the store as it was, neither adding
    // keys nor dropping those already there.
    settings.set("ads.fill", "1");
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        log.clearMemory();
        const fs::path f = write("bad.json", r.text);
        EXPECT_FALSE(settings.loadFile(f, log, true));
        ASSERT_EQ(log.lines().size(), 1u);
        // The message must begin with this exact text, but the reason after it is only required to
        // exist, so its wording can change freely.
        const std::string prefix = "error: settings: " + f.string() + ": malformed JSON at line " +
                                   std::to_string(r.line) + ", column " + std::to_string(r.column) + ": ";
        EXPECT_EQ(log.lines()[0].rfind(prefix, 0), 0u) << log.lines()[0];
        EXPECT_GT(log.lines()[0].size(), prefix.size()) << "says what is wrong";
        EXPECT_EQ(log.countContaining("s3cr3t"), 0) << "the file's text is not echoed";
        EXPECT_EQ(log.countContaining("json.exception"), 0);
        EXPECT_EQ(settings.keys(), std::vector<std::string>{"ads.fill"});
        EXPECT_EQ(settings.getString("ads.fill"), "1");
    }
}

TEST_F(SettingsTest, MissingFileIsAnErrorOnlyWhenRequired) {
    const fs::path missing = dir / "nowhere" / "settings.json";
    // An absent optional file also returns false but logs nothing, so the return value alone does
    // not tell a caller that something went wrong.
    EXPECT_FALSE(settings.loadFile(missing, log, false));
    EXPECT_TRUE(log.lines().empty());

    EXPECT_FALSE(settings.loadFile(missing, log, true));
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0], "error: settings: " + missing.string() + ": required settings file is missing");

    log.clearMemory();
    // Being optional excuses only a file that is not there. A path that exists but cannot be read
    // is logged even with the flag false.
    EXPECT_FALSE(settings.loadFile(dir, log, false)) << "a folder is not a settings file";
    EXPECT_EQ(log.countContaining("error: settings: " + dir.string() + ": cannot read"), 1);
    EXPECT_TRUE(settings.keys().empty());
}

TEST_F(SettingsTest, ArrayOrNullValueCostsOnlyItsKey) {
    const fs::path f = write("settings.json", R"({
        "ads": {"fill": 1, "units": ["a", {"nested": 2}, [3]], "gameId": null, "latency": 2},
        "net2": {"sdkKey": "k3yValue"},
        "after": "kept"
    })");
    // The load still returns true: a value of the wrong kind is logged and skipped, and the keys
    // around it are kept. True therefore does not mean the log is empty.
    EXPECT_TRUE(settings.loadFile(f, log, true));
    EXPECT_EQ(log.lines().size(), 2u);
    EXPECT_EQ(log.countContaining("error: settings: " + f.string() + ": \"ads.units\": an array"), 1);
    EXPECT_EQ(log.countContaining("error: settings: " + f.string() + ": \"ads.gameId\": null"), 1);
    // Keys come back sorted, not in file order: "after" precedes "net2.sdkKey" although the file
    // has them the other way round.
    EXPECT_EQ(settings.keys(), (std::vector<std::string>{"ads.fill", "ads.latency", "after", "net2.sdkKey"}))
        << "nothing from inside the array leaks out as a key";
    EXPECT_EQ(log.countContaining("k3yValue"), 0);
}

TEST_F(SettingsTest, TopLevelMustBeAnObject) {
    // Each text is valid JSON, so it is the kind of the top value that is refused here, not its
    // syntax.
    for (const char* text : {"[1, 2]", "\"just text\"", "42", "null"}) {
        SCOPED_TRACE(text);
        log.clearMemory();
        EXPECT_FALSE(settings.loadFile(write("top.json", text), log, true));
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_NE(log.lines()[0].find("expected a JSON object"), std::string::npos) << log.lines()[0];
        EXPECT_TRUE(settings.keys().empty());
    }
}

TEST_F(SettingsTest, SecretKeysAreRecognisedByTheirLastSegment) {
    // Only the part after the last dot counts, and case does not matter: "net2.SDKKEY" is secret,
    // "key.value" is not. Merely containing "key" is not enough, as "ads.keyboard" shows.
    const std::pair<const char*, bool> rows[] = {
        {"net2.sdkKey", true}, {"net2.SDKKEY", true},  {"apiKey", true},        {"billing.clientSecret", true},
        {"secret", true},      {"a.key", true},        {"ads.gameId", false},   {"net2.adUnitId", false},
        {"key.value", false},  {"secret.name", false}, {"ads.keyboard", false}, {"", false},
    };
    for (const auto& [key, secret] : rows) EXPECT_EQ(lh::Settings::isSecret(key), secret) << key;
}

// The shipped defaults load cleanly and hold every setting the game reads (the advert show time
// is left out: by default a window keeps an advert up until closed, a headless run closes it).
TEST_F(SettingsTest, ShippedDefaultsLoadWithEverySetting) {
    ASSERT_TRUE(settings.loadFile(fs::path(LONGHAUL_SOURCE_DIR) / "assets" / "settings.json", log, true));
    EXPECT_TRUE(log.lines().empty());
    for (const char* key :
         {"store.address", "store.packageId", "store.developerName", "share.subject", "share.text", "ads.fill",
          "ads.latency", "ads.bannerUnitId", "ads.interstitialUnitId", "ads.rewardedUnitId", "ads.gameId", "net2.fill",
          "net2.latency", "net2.sdkKey", "net2.adUnitId", "screen.width", "screen.height"})
        EXPECT_TRUE(settings.has(key)) << key;
    // Only the shape is checked, so the value can be replaced without touching the test.
    // EXPECT_TRUE on a match also prints just true or false on failure, not the setting's value.
    EXPECT_TRUE(std::regex_match(settings.getString("net2.sdkKey"), std::regex("[A-Za-z0-9_]{86}")));
    EXPECT_TRUE(std::regex_match(settings.getString("net2.adUnitId"), std::regex("[0-9a-f]{16}")));
    // The share text repeats two other settings, so changing the store address or the package id
    // in the defaults means changing this text as well.
    EXPECT_EQ(settings.getString("share.text"),
              settings.getString("store.address") + "/store/apps/details?id=" + settings.getString("store.packageId"));
    // The fallback of 0 differs from the expected number, so a missing or unreadable default
    // cannot pass by accident.
    EXPECT_EQ(settings.getInt("screen.width", 0), 1280);
    EXPECT_EQ(settings.getInt("screen.height", 0), 720);
    EXPECT_EQ(settings.getNumber("ads.fill", 0), 1);
}

// Nesting has a floor: a file nested past kMaxDepth (objects or arrays, twenty thousand deep or
// one level too many) is one error line and merges nothing; at the limit it still reads.
TEST_F(SettingsTest, AFileNestedPastTheLimitIsOneLineAndMergesNothing) {
    // A depth of 2 gives {"a": {"a": 1}}, so the depth equals the number of nested objects.
    auto objects = [](int depth) {
        std::string t;
        for (int i = 0; i < depth; ++i) t += "{\"a\": ";
        return t + "1" + std::string(static_cast<size_t>(depth), '}');
    };
    // The list sits inside the top object, which is a level itself: depth 2 gives [[1]] one level
    // down, three in all. That is why the row at the limit asks for limit - 1. The key "b" leaves
    // something to read once the array is skipped as a value.
    auto arrays = [](int depth) {
        return "{\"b\": 2, \"list\": " + std::string(static_cast<size_t>(depth), '[') + "1" +
               std::string(static_cast<size_t>(depth), ']') + "}";
    };
    const int limit = lh::Settings::kMaxDepth;
    struct Row {
        const char* what;
        std::string text;
        bool read;
    };
    const Row rows[] = {
        {"objects twenty thousand deep", objects(20000), false}, {"arrays twenty thousand deep", arrays(20000), false},
        {"objects one too deep", objects(limit + 1), false},     {"objects at the limit", objects(limit), true},
        {"arrays at the limit", arrays(limit - 1), true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        log.clearMemory();
        // Each row needs its own store, because the rows that load leave keys behind and would
        // spoil the check for emptiness.
        lh::Settings s;
        EXPECT_EQ(s.loadFile(write("deep.json", r.text), log, true), r.read);
        // The check on the text alone must agree with the real load, on both sides of the limit.
        EXPECT_EQ(lh::Settings::readable(r.text), r.read);
        EXPECT_EQ(s.keys().empty(), !r.read);
        // Rows that load are not held to an empty log, since an array value is reported even when
        // its depth is allowed.
        if (!r.read) {
            ASSERT_EQ(log.lines().size(), 1u);
            EXPECT_NE(log.lines()[0].find("nested deeper than " + std::to_string(limit) + " levels"), std::string::npos)
                << log.lines()[0];
        }
    }
}

// Two hundred thousand unknown keys (and a hundred values that are arrays) make a dozen lines,
// not two hundred thousand: five of each kind by name, then the rest counted.
TEST_F(SettingsTest, ManyMistakesOfOneKindAreNamedFiveTimesThenCounted) {
    std::string text = "{\"screen\": {\"width\": 800}";
    for (int i = 0; i < 200000; ++i) text += ",\"k" + std::to_string(i) + "\": 1";
    for (int i = 0; i < 100; ++i) text += ",\"a" + std::to_string(i) + "\": []";
    text += "}";
    // Passing the known names turns on the check for unknown ones; anything not listed is skipped
    // and reported.
    const std::vector<std::string> known{"screen.width"};
    EXPECT_TRUE(settings.loadText(text, "many.json", log, &known));
    EXPECT_EQ(settings.keys(), std::vector<std::string>{"screen.width"});
    // Five named lines and one count for each of the two kinds: 5 + 1 + 5 + 1 = 12.
    EXPECT_EQ(log.lines().size(), 12u);
    EXPECT_EQ(log.countContaining("\": unknown setting"), 5);
    // 200000 - 5 = 199995. The hundred array keys are not in the known list either, but they are
    // counted only as bad values, leaving 100 - 5 = 95 for the other total.
    EXPECT_EQ(log.countContaining("error: settings: many.json: 199995 more unknown settings; keys skipped"), 1);
    EXPECT_EQ(log.countContaining("is not a setting value"), 5);
    EXPECT_EQ(log.countContaining("error: settings: many.json: 95 more keys whose values are no setting values"), 1);
}

}  // namespace
