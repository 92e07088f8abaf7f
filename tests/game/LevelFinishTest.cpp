// SPDX-License-Identifier: MIT
// The finish zones called as physics calls them: which bodies count, the delays on scaled time,
// the panels, the interstitial request, the time scale, and the one unlock rule over every level.
#include <gtest/gtest.h>

#include <functional>

#include "engine/ads/AdsSystem.h"
#include "engine/core/Audio.h"
#include "engine/core/Time.h"
#include "engine/store/Prefs.h"
#include "game/GameSounds.h"
#include "game/flow/LevelsController.h"
#include "game/flow/SavedProgress.h"
#include "game/level/GETHELICOPTERLEVEL9.h"
#include "game/level/Garagegetcrashedcar.h"
#include "game/level/LevelEvents.h"
#include "game/level/LevelFail.h"
#include "game/level/getrucklevelfail.h"
#include "game/level/levecompleted.h"
#include "tests/TestEngine.h"

namespace {

// MainCam starts active while GarageCam, GarageCar and both panels start hidden, so each swap and
// each panel can be seen to change. The garage's fields run from "garagecar" to the end of its
// panel list without a break, because one test cuts out that stretch of text and puts its own in.
const char* const kScene = R"({
  "name": "finishes",
  "objects": [
    {"name": "Truck", "tag": "Player"},
    {"name": "Trailer", "tag": "PlayerTrailer"},
    {"name": "Wreck", "tag": "oldCrashedCar2"},
    {"name": "Panel", "active": false},
    {"name": "Banner", "active": false},
    {"name": "GarageCar", "active": false},
    {"name": "MainCam"},
    {"name": "GarageCam", "active": false},
    {"name": "Finish", "components": [{"type": "levecompleted", "levelcompletedPanel": "/Panel", "hzStop": 3}]},
    {"name": "Garage", "components": [{"type": "Garagegetcrashedcar", "garagecar": "/GarageCar", "maincam": "/MainCam",
      "garagecam": "/GarageCam", "helicontrols": null, "levelcompletepanel": ["/Panel", "/Banner"]}]}
  ]
})";

class Finish : public ::testing::Test {
public:
    void SetUp() override {
        ASSERT_TRUE(te->launch());  // the start scene brings the ad manager, kept across loads
        te.frames(1);
        load(kScene);
    }
    // LevelNo is static and outlives the engine of a single test, so it is put back to 0 for the
    // next one.
    void TearDown() override { game::LevelsController::LevelNo = 0; }

    void load(const std::string& scene) {
        ASSERT_EQ(te.loadScene(scene), "");
        te.frames(1);
    }
    lh::Object& at(const std::string& path) { return *te.find(path); }
    // Asks about the whole parent chain, not just the object's own flag.
    bool shown(const std::string& path) { return at(path).activeInHierarchy(); }
    template <class T> T& zone(const std::string& path) { return *at(path).getComponent<T>(); }
    // As physics delivers an entry: inside the callback boundary.
    template <class T> void enter(const std::string& zonePath, const std::string& body) {
        T& z = zone<T>(zonePath);
        // The guard turns a missing reference into a log line naming the callback, which the tests
        // on empty fields look for.
        te->guard(&z, "onTriggerEnter", [&] { z.onTriggerEnter(at(body)); });
    }
    int interstitialRequests() {
        auto& ads = te->subsystem<lh::AdsSystem>()->mobileAds();
        return *ads.counter("interstitial.loads") + *ads.counter("interstitial.shows");
    }
    int key(const std::string& k) { return te->prefs().getInt(k, 0); }
    // Lists the numbers of the unlock keys that exist, whatever their value: Level2 and Level5
    // would give "2,5", and an empty string means nothing was unlocked. The range ends at 16 so
    // that a key wrongly written for level 15 would show up.
    std::string writtenKeys() {
        std::string out;
        for (int n = 2; n <= 16; ++n)
            if (te->prefs().hasKey("Level" + std::to_string(n))) out += (out.empty() ? "" : ",") + std::to_string(n);
        return out;
    }

    lhtest::TestEngine te;
};

// The two runs bracket the half-second delay: at 0.45 s nothing shows, at 0.55 s the panel, the
// key and the stopped clock are all there. The request count is read again at the end to prove
// that the wait adds no second request.
TEST_F(Finish, TheTruckAtTheGeneralFinishAsksForAnAdvertThenShowsThePanelUnlocksAndStopsTime) {
    game::LevelsController::LevelNo = 1;
    int before = interstitialRequests();
    enter<game::levecompleted>("/Finish", "/Truck");
    EXPECT_EQ(interstitialRequests(), before + 1) << "asked for at once, before the wait";
    te.run(0.45f);
    EXPECT_FALSE(shown("/Panel"));
    EXPECT_EQ(key("Level2"), 0);
    te.run(0.1f);
    EXPECT_TRUE(shown("/Panel"));
    EXPECT_EQ(key("Level2"), 1);
    EXPECT_FLOAT_EQ(te->time().scale(), 0);
    EXPECT_EQ(writtenKeys(), "2");
    EXPECT_EQ(interstitialRequests(), before + 1);
}

TEST_F(Finish, TheFanfarePlaysWithThePanel) {
    game::LevelsController::LevelNo = 2;
    // Empties the queue of cues from the start and the scene load, so that what is pending later
    // comes from the finish.
    te->audio().takeCues([](lh::SoundCue) {});
    enter<game::levecompleted>("/Finish", "/Truck");
    te.run(0.45f);
    EXPECT_EQ(te->audio().pendingCues(), 0u);
    te.run(0.1f);
    ASSERT_EQ(te->audio().pendingCues(), 1u);
    te->audio().takeCues([](lh::SoundCue c) { EXPECT_EQ(c, game::cues::levelComplete); });
}

TEST_F(Finish, OnlyTheExactPlayerTagFinishesTheGeneralZone) {
    game::LevelsController::LevelNo = 3;
    int before = interstitialRequests();
    // "PlayerTrailer" begins with "Player", so a match on the beginning of the tag would let the
    // trailer finish the level.
    enter<game::levecompleted>("/Finish", "/Trailer");
    enter<game::levecompleted>("/Finish", "/Wreck");
    // Twice the zone's delay, so a completion wrongly started would have shown by now.
    te.run(1);
    EXPECT_FALSE(shown("/Panel"));
    EXPECT_EQ(interstitialRequests(), before);
    EXPECT_EQ(writtenKeys(), "");
}

// The first delay ends 0.5 s after its entry and stops time. The second, begun 0.2 s later, has
// then used 0.3 s of its own and still has 0.2 s to go, which it can spend only once the scale is
// 1 again.
TEST_F(Finish, TwoQuickEntriesAskTwiceAndEndTheSame) {
    game::LevelsController::LevelNo = 4;
    int before = interstitialRequests();
    enter<game::levecompleted>("/Finish", "/Truck");
    te.run(0.2f);
    enter<game::levecompleted>("/Finish", "/Truck");
    EXPECT_EQ(interstitialRequests(), before + 2);
    te.run(0.4f);
    EXPECT_TRUE(shown("/Panel"));
    EXPECT_FLOAT_EQ(te->time().scale(), 0);
    // Time has stopped, so the second delay waits until the game runs again, then ends the same.
    te->time().setScale(1);
    te.run(0.5f);
    // Both completions unlock from the same LevelNo, so the second writes Level5 again and does
    // not move on to Level6.
    EXPECT_EQ(writtenKeys(), "5");
    EXPECT_FLOAT_EQ(te->time().scale(), 0);
}

TEST_F(Finish, TheDelayWaitsOnGameTimeAndDiesWithItsZone) {
    game::LevelsController::LevelNo = 2;
    enter<game::levecompleted>("/Finish", "/Truck");
    te->time().setScale(0);  // paused behind the pause panel
    // Three seconds of frames at scale 0 add nothing to the delay. It still needs its full half
    // second afterwards, which the 0.6 s run covers.
    te.run(3);
    EXPECT_FALSE(shown("/Panel"));
    te->time().setScale(1);
    te.run(0.6f);
    EXPECT_TRUE(shown("/Panel"));

    load(kScene);
    enter<game::levecompleted>("/Finish", "/Truck");
    // Hides the zone while its delay is still pending, before any frame has run.
    at("/Finish").setActive(false);
    te.run(1);
    EXPECT_FALSE(shown("/Panel"));
}

// The swap happens within the entry itself: the wreck is hidden, the garage car shown and the
// cameras exchanged before any time passes. The panels and the unlock wait one second, checked at
// 0.95 s and 1.05 s. Unlike the general finish, this one neither stops time nor asks for an
// advert, and the empty helicontrols does not hold it up.
TEST_F(Finish, TheGarageSwapsTheCrashedCarAndCamerasThenShowsBothPanelsASecondLater) {
    game::LevelsController::LevelNo = 6;
    int before = interstitialRequests();
    enter<game::Garagegetcrashedcar>("/Garage", "/Truck");
    EXPECT_TRUE(shown("/MainCam")) << "the truck is not a crashed car";
    enter<game::Garagegetcrashedcar>("/Garage", "/Wreck");
    EXPECT_FALSE(shown("/Wreck"));
    EXPECT_TRUE(shown("/GarageCar"));
    EXPECT_FALSE(shown("/MainCam"));
    EXPECT_TRUE(shown("/GarageCam"));
    te.run(0.95f);
    EXPECT_FALSE(shown("/Panel"));
    te.run(0.1f);
    EXPECT_TRUE(shown("/Panel"));
    EXPECT_TRUE(shown("/Banner"));
    EXPECT_EQ(writtenKeys(), "7");
    EXPECT_FLOAT_EQ(te->time().scale(), 1) << "the game keeps running behind the garage panels";
    EXPECT_EQ(interstitialRequests(), before);
}

// The rows show the order of the garage's steps by where each one breaks off. The garage car comes
// before the cameras, so without a main camera the car is already shown, yet the delay never
// starts. The panels come in index order and the unlock after them, so with one panel in the list
// that panel shows but no key is written.
TEST_F(Finish, MissingGarageReferencesEndTheEntryOrTheSequenceAtTheirStep) {
    struct Case {
        const char* what;
        const char* fields;  // replaces the garage's references
        const char* logLine;
        const char* shownAfter;  // objects shown once it has all run
        const char* keys;
    };
    const Case cases[] = {
        {"no main camera",
         R"("garagecar": "/GarageCar", "maincam": null, "garagecam": "/GarageCam", "levelcompletepanel": ["/Panel", "/Banner"])",
         "Garagegetcrashedcar.maincam is empty (in onTriggerEnter)", "GarageCar,MainCam", ""},
        {"no garage car",
         R"("garagecar": null, "maincam": "/MainCam", "garagecam": "/GarageCam", "levelcompletepanel": ["/Panel", "/Banner"])",
         "Garagegetcrashedcar.garagecar is empty (in onTriggerEnter)", "MainCam", ""},
        {"one panel only",
         R"("garagecar": "/GarageCar", "maincam": "/MainCam", "garagecam": "/GarageCam", "levelcompletepanel": ["/Panel"])",
         "Garagegetcrashedcar.levelcompletepanel[1] is out of range (length 1) (in showlevelcomplete)",
         "Panel,GarageCar,GarageCam", ""},
        {"first panel empty",
         R"("garagecar": "/GarageCar", "maincam": "/MainCam", "garagecam": "/GarageCam", "levelcompletepanel": [null, "/Banner"])",
         "Garagegetcrashedcar.levelcompletepanel[0] is empty (in showlevelcomplete)", "GarageCar,GarageCam", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string scene = kScene;
        // Cuts from the "garagecar" key through the bracket that closes the panel list. The + 1
        // takes in that first bracket and leaves the braces after it, so each row's fields must
        // end with a complete list. The search relies on the garage being the first place where
        // "]}]}" occurs in the scene text.
        size_t from = scene.find(R"("garagecar")"), to = scene.find("]}]}") + 1;
        scene.replace(from, to - from, c.fields);
        // A fresh load brings back the objects that the previous row hid or showed. The keys need
        // no such reset, as none of the rows writes one.
        load(scene);
        game::LevelsController::LevelNo = 1;
        enter<game::Garagegetcrashedcar>("/Garage", "/Wreck");
        te.run(1.5f);
        EXPECT_EQ(te->log().countContaining(c.logLine), 1);
        std::string shownNow;
        // The order of this list fixes the order of the names in the expected strings, such as
        // "Panel,GarageCar,GarageCam".
        for (const char* o : {"Panel", "Banner", "GarageCar", "MainCam", "GarageCam"})
            if (shown(std::string("/") + o)) shownNow += (shownNow.empty() ? "" : ",") + std::string(o);
        EXPECT_EQ(shownNow, c.shownAfter);
        EXPECT_EQ(writtenKeys(), c.keys);
        // Without this, log lines from one row would still be in memory when the next row counts
        // its own.
        te->log().clearMemory();
    }
}

TEST_F(Finish, WithoutTheAdManagerTheGeneralFinishShowsNothing) {
    // The interstitial request is the delay's first step.
    te->destroyObject(*te->scenes().find("/AdManager1"));
    game::LevelsController::LevelNo = 1;
    // The entry is accepted, but its delay breaks off at the missing manager, so neither the panel
    // nor the unlock is reached and the error is logged under levelcompleteDelay.
    enter<game::levecompleted>("/Finish", "/Truck");
    te.run(1);
    EXPECT_FALSE(shown("/Panel"));
    EXPECT_EQ(writtenKeys(), "");
    EXPECT_EQ(te->log().countContaining("AdManager1.instance has been destroyed (in levelcompleteDelay)"), 1);
}

// What the zones tell the level: every finish kind says when its body arrived (in the entry's own
// step) and when its completion shows; both failures say when they fail and why; the zones in
// play are listed for the run to pick the nearest.
const char* const kEventScene = R"({
  "name": "events",
  "objects": [
    {"name": "Truck", "tag": "Player", "components": [{"type": "RigidBody", "mass": 1000}]},
    {"name": "Trailer", "tag": "PlayerTrailer", "components": [{"type": "RigidBody", "mass": 500}]},
    {"name": "Wreck", "tag": "oldCrashedCar2"},
    {"name": "Log", "tag": "Box"},
    {"name": "Panel", "active": false},
    {"name": "Banner", "active": false},
    {"name": "FailPanel", "active": false},
    {"name": "GarageCar", "active": false},
    {"name": "MainCam"},
    {"name": "GarageCam", "active": false},
    {"name": "Carrier", "components": [{"type": "PathMover", "points": [[0, 0, 0], [0, 0, 50]], "speed": 1}]},
    {"name": "Finish", "position": [0, 0, 100],
     "components": [{"type": "levecompleted", "levelcompletedPanel": "/Panel", "hzStop": 0}]},
    {"name": "Garage", "position": [40, 0, 0], "components": [{"type": "Garagegetcrashedcar", "garagecar": "/GarageCar",
      "maincam": "/MainCam", "garagecam": "/GarageCam", "helicontrols": null, "levelcompletepanel": ["/Panel", "/Banner"]}]},
    {"name": "Deck", "position": [0, 0, -30],
     "components": [{"type": "GETHELICOPTERLEVEL9", "levelcompletepanel": ["/Panel", "/Banner"], "aircraftcarrier": "/Carrier"}]},
    {"name": "Pond", "components": [{"type": "LevelFail", "levelFailPanel": "/FailPanel", "timer": 0, "hzStop": 0}]},
    {"name": "River", "components": [{"type": "getrucklevelfail", "levelFailPanel": "/FailPanel", "timer": 0}]}
  ]
})";

// Writes each event the zones send into one string, in the order heard, so a test can compare
// kinds, zones, reasons and order at once. The base SetUp has to run first because it launches the
// engine that owns the event subsystem.
class ZoneEvents : public Finish {
public:
    void SetUp() override {
        Finish::SetUp();
        load(kEventScene);
        events = te->subsystem<game::LevelEvents>();
        ASSERT_NE(events, nullptr);
        ear = events->listen([this](const game::LevelEvent& e) {
            // Indexed by the numeric value of the event's kind, so the words must stay in the
            // order of that enum. A failure with a reason reads "failed Pond (cargo in Pond)", and
            // further events follow after a comma.
            static const char* const kinds[] = {"arrived", "completed", "failed"};
            heard += std::string(heard.empty() ? "" : ", ") + kinds[static_cast<int>(e.kind)] + " " +
                     (e.zone ? e.zone->name() : "?") + (e.reason.empty() ? "" : " (" + e.reason + ")");
        });
    }
    void TearDown() override {
        // The listener holds a pointer to this fixture, so it is taken off before the fixture goes
        // away.
        events->stopListening(ear);
        Finish::TearDown();
    }
    // Calls the zone directly, one guarded callback per report, so the number of reports is exact
    // and does not depend on physics steps.
    template <class T> void stay(const std::string& zonePath, const std::string& body, int reports) {
        T& z = zone<T>(zonePath);
        for (int i = 0; i < reports; ++i) te->guard(&z, "onCollisionStay", [&] { z.onCollisionStay(at(body)); });
    }

    game::LevelEvents* events = nullptr;
    int ear = 0;
    std::string heard;
};

// For each zone, first a body it ignores, then one it accepts. The completion must still be
// unheard 0.1 s before the zone's wait ends and heard 0.1 s after it: for the deck, at 1.9 s and
// 2.1 s.
TEST_F(ZoneEvents, EachFinishTellsItsArrivalAtOnceAndItsCompletionWithThePanels) {
    struct Case {
        const char* zone;
        const char* body;   // a body it waits for
        const char* other;  // one it lets pass
        float wait;         // seconds until its panels show
    };
    const Case cases[] = {{"/Finish", "/Truck", "/Trailer", 0.5f},
                          {"/Garage", "/Wreck", "/Truck", 1.0f},
                          {"/Deck", "/Trailer", "/Wreck", 2.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.zone);
        load(kEventScene);
        game::LevelsController::LevelNo = 3;
        // Every row plays level 3 and so unlocks the same key. It is deleted first, or the second
        // and third rows would pass on the first one's unlock.
        te->prefs().deleteKey("Level4");
        heard.clear();
        // The zone's type is a template argument and has to be chosen in code from the path. The
        // lambda hides the fixture's method of the same name, hence the explicit this.
        auto enter = [&](const char* body) {
            if (std::string(c.zone) == "/Finish") this->enter<game::levecompleted>(c.zone, body);
            else if (std::string(c.zone) == "/Garage") this->enter<game::Garagegetcrashedcar>(c.zone, body);
            else this->enter<game::GETHELICOPTERLEVEL9>(c.zone, body);
        };
        enter(c.other);
        EXPECT_EQ(heard, "");
        enter(c.body);
        // Drops the leading slash, since events carry the object's name: "/Finish" is heard as
        // "Finish".
        const std::string name = std::string(c.zone).substr(1);
        EXPECT_EQ(heard, "arrived " + name) << "told in the entry's own step";
        te.run(c.wait - 0.1f);
        EXPECT_EQ(heard, "arrived " + name);
        te.run(0.2f);
        EXPECT_EQ(heard, "arrived " + name + ", completed " + name);
        EXPECT_TRUE(shown("/Panel"));
        EXPECT_EQ(key("Level4"), 1) << "the completion is told before the unlock, which still follows";
        // The general finish leaves the scale at 0, and the next row's delay could not run out on
        // a stopped clock.
        te->time().setScale(1);
    }
}

// Each zone keeps its own count: 100 reports on Pond and 100 on River add up to 200, yet neither
// has failed.
TEST_F(ZoneEvents, EachFailureTellsWhatLiesWhereFromItsHundredAndFirstReport) {
    stay<game::LevelFail>("/Pond", "/Log", 100);
    stay<game::getrucklevelfail>("/River", "/Truck", 100);
    EXPECT_EQ(heard, "");
    stay<game::LevelFail>("/Pond", "/Log", 1);
    EXPECT_EQ(heard, "failed Pond (cargo in Pond)");
    te->time().setScale(1);
    heard.clear();
    // Reports 101 and 102 on River, each of them an event of its own.
    stay<game::getrucklevelfail>("/River", "/Truck", 2);
    EXPECT_EQ(heard, "failed River (truck in River), failed River (truck in River)")
        << "every report past 100 fails again";
    EXPECT_TRUE(shown("/FailPanel"));
}

TEST_F(ZoneEvents, TheZonesInPlayAreListedAndTheNearestFound) {
    // The search returns null when no zone is in play, which is given a name here so that it can
    // be compared like the others.
    const auto nearest = [&](lh::Vec3 p) {
        lh::Object* z = events->nearestFinishZone(p);
        return z ? z->name() : std::string("none");
    };
    // The finish lies at z 100, the garage at x 40 and the deck at z -30. From here the finish is
    // 10 away, the garage about 98 and the deck 120, so taking them out of play one by one moves
    // the answer along in that order.
    EXPECT_EQ(nearest({0, 0, 90}), "Finish");
    EXPECT_EQ(nearest({0, 50, -20}), "Deck") << "across the ground: height does not count";
    EXPECT_EQ(nearest({35, 0, 0}), "Garage");
    at("/Garage").setActive(false);
    // From x 35 the garage was 5 away. With it hidden, the deck at about 46 is nearer than the
    // finish at about 106.
    EXPECT_EQ(nearest({35, 0, 0}), "Deck") << "a hidden zone is out of play";
    at("/Garage").setActive(true);
    EXPECT_EQ(nearest({35, 0, 0}), "Garage");
    zone<game::levecompleted>("/Finish").setEnabled(false);
    EXPECT_EQ(nearest({0, 0, 90}), "Garage") << "a disabled zone is out of play";
    te->destroyObject(at("/Garage"));
    EXPECT_EQ(nearest({0, 0, 90}), "Deck");
    te->destroyObject(at("/Deck"));
    // The finish object still exists, but its zone component is disabled, so nothing is left to
    // find.
    EXPECT_EQ(nearest({0, 0, 90}), "none");
    load(kEventScene);
    EXPECT_EQ(nearest({0, 0, 90}), "Finish") << "a new scene brings its own zones";
}

// The rule all three finish zones share: the general zone passes 14 as its last level, the garage
// and the helicopter zone 10.
TEST(UnlockRule, WritesTheNextKeyOnlyInsideTheRange) {
    struct Case {
        int level;
        int lastLevel;
        const char* key;  // nullptr: nothing written
    };
    const Case cases[] = {
        {1, 14, "Level2"}, {10, 14, "Level11"}, {11, 14, "Level12"}, {14, 14, "Level15"}, {15, 14, nullptr},
        {0, 14, nullptr},  {-3, 14, nullptr},   {1, 10, "Level2"},   {10, 10, "Level11"}, {11, 10, nullptr},
        {12, 10, nullptr}, {14, 10, nullptr},   {15, 10, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.level) + " up to " + std::to_string(c.lastLevel));
        // A new engine for each row, so a key written by one cannot be found by the next.
        lhtest::TestEngine te;
        lh::Prefs& prefs = te->prefs();
        // Level3 holds an unusual value that no row of the table should touch, as none has level
        // 2. It shows that an unlock leaves the other keys alone.
        prefs.setInt("Level3", 2);
        EXPECT_EQ(game::SavedProgress(te.engine()).unlockNextLevel(c.level, c.lastLevel), c.key != nullptr);
        for (int n = 2; n <= 16; ++n) {
            std::string k = "Level" + std::to_string(n);
            // 1 for the row's own key, 2 for the Level3 set beforehand, and 0, the default, for
            // keys that were never written.
            int expected = (c.key && k == c.key) ? 1 : (k == "Level3" ? 2 : 0);
            EXPECT_EQ(prefs.getInt(k, 0), expected) << k;
        }
    }
    // A key already there is simply written again with 1.
    lhtest::TestEngine te;
    // Starts from 2 to show that the unlock overwrites the stored value with 1 and does not keep
    // the larger one. The second call finds the 1 already there and is still saved and logged,
    // hence two log lines.
    te->prefs().setInt("Level3", 2);
    game::SavedProgress(te.engine()).unlockNextLevel(2, 14);
    game::SavedProgress(te.engine()).unlockNextLevel(2, 14);
    EXPECT_EQ(te->prefs().getInt("Level3", 0), 1);
    // Once on disk, each unlock is acknowledged in the log with its key.
    EXPECT_EQ(te->log().countContaining("info: unlock: Level3 saved"), 2);
}

// Both zones are entered at the same level to show where their limits part: at 10 both write
// Level11, at 11 the general finish writes Level12 and the garage nothing. The panels show in all
// rows, even for levels 0 and 15, so completing a level does not depend on an unlock.
TEST_F(Finish, EachZoneUnlocksWithItsOwnLastLevel) {
    struct Case {
        int level;
        const char* general;  // keys written by the general finish
        const char* garage;   // keys written by the garage
    };
    const Case cases[] = {{1, "2", "2"},  {10, "11", "11"}, {11, "12", ""}, {12, "13", ""},
                          {14, "15", ""}, {15, "", ""},     {0, "", ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        game::LevelsController::LevelNo = c.level;
        load(kScene);
        enter<game::levecompleted>("/Finish", "/Truck");
        te.run(0.6f);
        EXPECT_EQ(writtenKeys(), c.general);
        EXPECT_TRUE(shown("/Panel"));
        // The garage may write the very key the general finish just wrote, so all of them are
        // removed before its half begins.
        for (int n = 2; n <= 16; ++n) te->prefs().deleteKey("Level" + std::to_string(n));
        // The general finish has stopped the clock, and the garage's one-second delay needs it
        // running.
        te->time().setScale(1);
        load(kScene);
        enter<game::Garagegetcrashedcar>("/Garage", "/Wreck");
        te.run(1.1f);
        EXPECT_EQ(writtenKeys(), c.garage);
        EXPECT_TRUE(shown("/Banner"));
        for (int n = 2; n <= 16; ++n) te->prefs().deleteKey("Level" + std::to_string(n));
    }
}

}  // namespace
