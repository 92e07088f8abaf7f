// SPDX-License-Identifier: MIT
// Every key of an entry must be there and hold a value of its kind (null where "none" is
// allowed): the file is generated, so a missing or misspelt key is a fault to report, not a
// default to guess. A bad entry is left out whole, so a level is either as the file says or not
// there at all; the other levels are unaffected.
#include "game/level/LevelCatalogue.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/data/JsonChecks.h"
#include "game/level/LevelManager.h"

namespace game {

namespace {

using nlohmann::json;

// A bad value: the field and what was wrong with it.
struct Bad {
    // An empty field means the fault is in the entry as a whole or that the text comes from
    // checkKeys; load then prints no field name.
    std::string field, what;
};

// These are the keys handed to checkKeys as known, so a field added to readLevel or readRow
// belongs in the matching list too.
const std::vector<std::string> kLevelKeys = {"level", "selectable", "needsUnlock", "row",     "arrow",
                                             "brief", "par",        "finish",      "unlocks", "dark"};
const std::vector<std::string> kRowKeys = {"levelObject", "greenery", "cargo",      "lightOff",
                                           "sky",         "weather",  "startPoint", "hideStartMarker"};

// Bounds level numbers, arrows, unlocks and level objects alike, which also keeps the narrowing to
// int in integer() lossless.
constexpr long long kMostLevels = 999;

// Typed access to one JSON object. Each getter returns a checked value or throws Bad with the
// prefixed key, which load turns into an error line. It keeps a reference to the object, not a
// copy, so the object must outlive the reader.
class EntryReader {
public:
    EntryReader(const json& object, std::string prefix) : object_(object), prefix_(std::move(prefix)) {}

    const json& at(const std::string& key) const {
        auto it = object_.find(key);
        if (it == object_.end()) throw Bad{prefix_ + key, "missing"};
        return *it;
    }
    bool isNull(const std::string& key) const { return at(key).is_null(); }
    bool boolean(const std::string& key) const {
        const json& v = at(key);
        if (!v.is_boolean()) throw Bad{prefix_ + key, "expected true or false"};
        return v.get<bool>();
    }
    // An integer from lo to hi, or `none` for null when null is allowed.
    int integer(const std::string& key, long long lo, long long hi, std::optional<int> none = std::nullopt) const {
        const json& v = at(key);
        // Passing a value for `none` is what makes null legal here; without it null goes on to the
        // integer check.
        if (v.is_null() && none) return *none;
        long long out = 0;
        if (auto e = lh::readInteger(v, lo, hi, out)) throw Bad{prefix_ + key, *e + (none ? " or null" : "")};
        return static_cast<int>(out);
    }
    std::string text(const std::string& key, bool nullable) const {
        const json& v = at(key);
        if (v.is_null() && nullable) return "";
        // Where null is allowed an empty string is refused, so "none" has one spelling. Where it
        // is not, as for the brief, an empty string is accepted.
        if (!v.is_string() || (nullable && v.get<std::string>().empty()))
            throw Bad{prefix_ + key, nullable ? "expected a name or null" : "expected a text"};
        return v.get<std::string>();
    }
    // One of `names` (index into it), or -1 for null when null is allowed.
    int choice(const std::string& key, const std::vector<std::string>& names, bool nullable) const {
        const json& v = at(key);
        if (v.is_null() && nullable) return -1;
        // A value that is not a string skips the loop and ends in the same error as an unknown
        // name.
        for (size_t i = 0; v.is_string() && i < names.size(); ++i)
            if (v.get<std::string>() == names[i]) return static_cast<int>(i);
        std::string expected;
        // Builds the list for the message: three names with null allowed give "rain", "dust",
        // "snow" or null; without null the last comma becomes "or".
        for (size_t i = 0; i < names.size(); ++i)
            expected += (i == 0 ? "\"" : i + 1 == names.size() && !nullable ? "\" or \"" : "\", \"") + names[i];
        throw Bad{prefix_ + key, "expected " + expected + "\"" + (nullable ? " or null" : "")};
    }
    void checkKeys(const std::vector<std::string>& known) const {
        if (auto e = lh::checkKeys(object_, known, prefix_)) throw Bad{"", *e};
    }

private:
    const json& object_;
    std::string prefix_;
};

LevelCatalogue::Row readRow(const json& v) {
    if (!v.is_object()) throw Bad{"row", "expected an object or null"};
    EntryReader r(v, "row.");
    r.checkKeys(kRowKeys);
    LevelCatalogue::Row row;
    // Level objects are counted from 0, so "none" has to be -1; start points, arrows and unlocks
    // begin at 1 and use 0.
    row.levelObject = r.integer("levelObject", 0, kMostLevels, -1);
    row.greenery = r.boolean("greenery");
    row.cargo = r.text("cargo", true);
    row.lightOff = r.boolean("lightOff");
    const int sky = r.choice("sky", {"day", "evening", "night"}, true);
    // The index is cast straight to the enum, so the names above must stay in the order of Sky.
    if (sky >= 0) row.sky = static_cast<LevelCatalogue::Sky>(sky);
    // Null gives -1, and adding 1 makes it Weather::None; "dust" is index 1 and becomes 2,
    // Weather::Dust. The names must follow the enum's order after None.
    row.weather = static_cast<LevelCatalogue::Weather>(1 + r.choice("weather", {"rain", "dust", "snow"}, true));
    // Level set-up fills the start points Pos1 … Pos14 from their tags; the rows move the truck to one of them.
    row.startPoint = r.integer("startPoint", 1, LevelManager::kStartPoints, 0);
    row.hideStartMarker = r.boolean("hideStartMarker");
    return row;
}

// Reads the rest of an entry whose number load has already checked. Any Bad thrown on the way,
// from the row as well, abandons the whole level.
LevelCatalogue::Level readLevel(const json& v, int number) {
    EntryReader r(v, "");
    r.checkKeys(kLevelKeys);
    LevelCatalogue::Level level;
    level.number = number;
    level.selectable = r.boolean("selectable");
    level.needsUnlock = r.boolean("needsUnlock");
    // isNull throws when the key is absent, so only an explicit null gives a level without a row.
    if (!r.isNull("row")) level.row = readRow(r.at("row"));
    level.arrow = r.integer("arrow", 1, kMostLevels, 0);
    level.brief = r.text("brief", false);
    const json& par = r.at("par");
    if (!par.is_null()) {
        // A value of another kind becomes -1 and so fails the same range check as a negative
        // number. Exactly 24 hours still passes.
        const double seconds = par.is_number() ? par.get<double>() : -1;
        if (!std::isfinite(seconds) || seconds <= 0 || seconds > 24 * 3600)
            throw Bad{"par", "expected seconds (a number above 0) or null"};
        level.par = static_cast<float>(seconds);
    }
    // The same shift by one as for the weather: null becomes Finish::None and
    // "Garagegetcrashedcar", index 1, becomes Finish::Garage.
    level.finish = static_cast<LevelCatalogue::Finish>(
        1 + r.choice("finish", {"levecompleted", "Garagegetcrashedcar", "GETHELICOPTERLEVEL9"}, true));
    level.unlocks = r.integer("unlocks", 1, kMostLevels, 0);
    level.dark = r.boolean("dark");
    return level;
}

}  // namespace

std::filesystem::path LevelCatalogue::fileIn(const std::filesystem::path& assetsDir) {
    return assetsDir / "prefabs" / "levels" / "catalogue.json";
}

// Does not report failure by throwing Bad: faults collect in errors_, and the catalogue returned
// holds whatever levels could be read.
LevelCatalogue LevelCatalogue::load(const std::filesystem::path& file) {
    LevelCatalogue c;
    const std::string where = "levels: " + file.string() + ": ";
    std::ifstream in(file);
    if (!in) {
        c.errors_.push_back(where + "cannot open the level catalogue");
        return c;
    }
    // With exceptions switched off, a syntax error yields a discarded value, which is tested next.
    const json doc = json::parse(in, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        c.errors_.push_back(where + "malformed JSON");
        return c;
    }
    // A complaint about the top-level keys is recorded, but the levels are still read.
    if (auto bad = lh::checkKeys(doc, {"about", "levels"})) c.errors_.push_back(where + *bad);
    auto list = doc.find("levels");
    if (list == doc.end() || !list->is_array()) {
        c.errors_.push_back(where + "levels: expected an array of levels");
        return c;
    }
    std::set<int> seen;
    for (size_t i = 0; i < list->size(); ++i) {
        const json& entry = (*list)[i];
        // Errors name the entry by its position, counted from 1, until its level number is known.
        std::string level = "entry " + std::to_string(i + 1);
        try {
            if (!entry.is_object()) throw Bad{"", "expected an object"};
            const int number = EntryReader(entry, "").integer("level", 1, kMostLevels);
            level = "level " + std::to_string(number);
            // The number is taken before the rest is read, so a second entry for a level is
            // refused even when the first was left out as bad.
            if (!seen.insert(number).second) throw Bad{"level", "given twice"};
            // Nothing is added unless readLevel returns, so no half-read level gets in.
            c.levels_.push_back(readLevel(entry, number));
        } catch (const Bad& bad) {
            c.errors_.push_back(where + level + ": " + (bad.field.empty() ? "" : bad.field + ": ") + bad.what);
        }
    }
    return c;
}

const LevelCatalogue& LevelCatalogue::forAssets(const std::filesystem::path& assetsDir) {
    static std::mutex lock;
    static std::map<std::string, std::unique_ptr<const LevelCatalogue>> byFolder;
    // Held through the load as well, so two threads asking for the same folder cannot both read
    // it.
    std::lock_guard<std::mutex> hold(lock);
    // Normalizing lets "a/./b" and "a/b" share one catalogue.
    auto& slot = byFolder[assetsDir.lexically_normal().string()];
    // A slot is filled once and not replaced, so the returned reference stays good. A catalogue
    // that failed to load is kept too, and its file is not tried again.
    if (!slot) slot = std::make_unique<const LevelCatalogue>(load(fileIn(assetsDir)));
    return *slot;
}

const LevelCatalogue& LevelCatalogue::of(const lh::Engine& engine) { return forAssets(engine.config().assetsDir); }

// The pointer leads into levels_, so it is good only as long as this catalogue is.
const LevelCatalogue::Level* LevelCatalogue::find(int number) const {
    for (const Level& l : levels_)
        if (l.number == number) return &l;
    return nullptr;
}

int LevelCatalogue::levelObjectsNeeded() const {
    int n = 0;
    // Rows showing objects 0, 4 and 2 take n to 1, then 5, and leave it there. A row with -1 never
    // raises it.
    for (const Level& l : levels_)
        if (l.row && l.row->levelObject >= n) n = l.row->levelObject + 1;
    return n;
}

std::string LevelCatalogue::describeLevels() const {
    if (levels_.empty())
        return "a level of the level catalogue, which has none" + (errors_.empty() ? "" : " (" + errors_[0] + ")");
    std::vector<int> numbers;
    for (const Level& l : levels_) numbers.push_back(l.number);
    std::sort(numbers.begin(), numbers.end());
    // load admits each number once, so a span equal to the count means there are no gaps: 1 to 15
    // with 15 levels is a range, but with level 11 left out the 14 numbers are listed.
    if (numbers.back() - numbers.front() + 1 == static_cast<int>(numbers.size()))
        return "a level from " + std::to_string(numbers.front()) + " to " + std::to_string(numbers.back());
    std::string list;
    for (int n : numbers) list += (list.empty() ? "" : ", ") + std::to_string(n);
    return "one of the levels " + list;
}

// The spellings must match the names readLevel accepts for "finish".
const char* LevelCatalogue::finishName(Finish finish) {
    switch (finish) {
        case Finish::None: return "";
        case Finish::General: return "levecompleted";
        case Finish::Garage: return "Garagegetcrashedcar";
        case Finish::Helicopter: return "GETHELICOPTERLEVEL9";
    }
    return "";
}

}  // namespace game
