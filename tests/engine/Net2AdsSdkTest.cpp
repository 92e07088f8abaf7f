// SPDX-License-Identifier: MIT
// The simulated second interstitial SDK: initialisation and its key, the event sequences of loads
// and shows, failures to display, handlers that show or reload from inside an event, and counters.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ads/Net2Ads.h"
#include "engine/core/Log.h"

namespace lh::ads {
namespace {

// Sixteen lowercase hexadecimal digits, the form isValidAdUnitId accepts, so tests that use this
// id do not trip the id warning. The key below it has 86 characters, the length the key test
// accepts without a warning.
const std::string kUnit = "0123456789abcdef";
const std::string kKey(86, 'K');

// An unknown counter name fails the test without aborting it. The -1 returned in its place also
// makes a comparison with an expected count of zero or more fail, so a misspelt name cannot pass
// as zero.
int count(const Net2Ads& sdk, std::string_view name) {
    auto value = sdk.counter(name);
    EXPECT_TRUE(value.has_value()) << name;
    return value.value_or(-1);
}

// Records every event as "name unit" so a whole sequence can be compared at once.
struct Recorder {
    std::vector<std::string> events;
    // The handlers hold a pointer to this recorder, so it must stay where it was built and outlive
    // the last update that delivers events. Events delivered before it is built are not recorded,
    // and several tests use that to leave out the setup.
    explicit Recorder(Net2Ads& sdk) {
        sdk.onInitialized.add([this](const Net2Ads::SdkConfiguration& c) {
            events.push_back(c.sdkKeySet ? "initialised" : "initialised without key");
        });
        sdk.onInterstitialLoaded.add([this](const std::string& u, const Net2Ads::AdInfo& info) {
            EXPECT_EQ(info.adUnitId, u);
            events.push_back("loaded " + u);
        });
        sdk.onInterstitialLoadFailed.add([this](const std::string& u, const Net2Ads::ErrorInfo& e) {
            EXPECT_EQ(e.code, Net2Ads::ErrorInfo::Code::NoFill);
            events.push_back("loadFailed " + u);
        });
        sdk.onInterstitialDisplayed.add(
            [this](const std::string& u, const Net2Ads::AdInfo&) { events.push_back("displayed " + u); });
        sdk.onInterstitialClicked.add(
            [this](const std::string& u, const Net2Ads::AdInfo&) { events.push_back("clicked " + u); });
        sdk.onInterstitialHidden.add(
            [this](const std::string& u, const Net2Ads::AdInfo&) { events.push_back("hidden " + u); });
        sdk.onInterstitialDisplayFailed.add(
            [this](const std::string& u, const Net2Ads::ErrorInfo& e, const Net2Ads::AdInfo& info) {
                EXPECT_EQ(e.code, Net2Ads::ErrorInfo::Code::NotReady);
                EXPECT_EQ(info.adUnitId, u);
                events.push_back("displayFailed " + u);
            });
    }
};

TEST(Net2AdsTest, InitialisedEventComesOnTheNextUpdateWithTheConfiguration) {
    Log log;
    log.setEcho(false);
    Net2Ads sdk({}, &log);
    Recorder rec(sdk);
    sdk.setSdkKey(kKey);
    sdk.initialize();
    EXPECT_TRUE(rec.events.empty());
    EXPECT_FALSE(sdk.isInitialized());
    // initialize() only queues the event and this update delivers it. The second update is there
    // to show that it is not delivered again.
    sdk.update(0.0);
    sdk.update(1.0);
    EXPECT_EQ(rec.events, (std::vector<std::string>{"initialised"}));
    EXPECT_TRUE(sdk.isInitialized());
    EXPECT_EQ(count(sdk, "net2.initialized"), 1);
    EXPECT_EQ(log.countContaining("warning"), 0);
}

TEST(Net2AdsTest, TheSdkKeyNeverReachesTheLog) {
    struct Row {
        std::string key;
        bool warned;
    };
    // 4 + 82 = 86 characters, mixing capitals, small letters, an underscore and a digit. The third
    // row keeps the length at 86, so only its last character can cause the warning.
    const std::string good = "Ab_9" + std::string(82, 'z');
    const Row rows[] = {
        {good, false},
        {good.substr(1), true},            // 85 characters
        {good.substr(0, 85) + "-", true},  // a character outside the allowed set
        {"", true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.key.size());
        Log log;
        log.setEcho(false);
        Net2Ads sdk({}, &log);
        sdk.setSdkKey(r.key);
        sdk.initialize();  // a bad key is not refused
        sdk.update(0.0);
        EXPECT_TRUE(sdk.isInitialized());
        EXPECT_EQ(sdk.hasSdkKey(), !r.key.empty());
        EXPECT_EQ(log.countContaining("SDK key set (" + std::to_string(r.key.size()) + " characters)"), 1);
        EXPECT_EQ(log.countContaining("warning") > 0, r.warned);
        // The empty key has to be skipped: its prefix is empty too, and find would report that at
        // position 0 of every line. Searching for eight characters rather than the whole key also
        // catches a log line that prints a shortened key.
        if (r.key.size() >= 8) {
            for (const std::string& line : log.lines()) {
                EXPECT_EQ(line.find(r.key.substr(0, 8)), std::string::npos) << line;
            }
        }
    }
}

TEST(Net2AdsTest, IdFormsAreCheckedOnlyWithWarnings) {
    EXPECT_TRUE(Net2Ads::isValidAdUnitId("0123456789abcdef"));
    EXPECT_FALSE(Net2Ads::isValidAdUnitId("0123456789ABCDEF"));
    EXPECT_FALSE(Net2Ads::isValidAdUnitId("0123456789abcde"));
    EXPECT_FALSE(Net2Ads::isValidAdUnitId("0123456789abcdeg"));

    Log log;
    log.setEcho(false);
    // The three numbers are the fill rate, the seconds a load takes and the seconds an advert
    // stays up. A last value of 0 means that it stays until it is closed or replaced.
    Net2Ads sdk({1.0, 1.0, 0.0}, &log);
    sdk.setSdkKey(kKey);
    sdk.initialize();
    sdk.loadInterstitial("not-a-unit");
    sdk.update(1.0);
    // The unit is already loaded here, yet the call starts another load, which is why the loads
    // counter ends at 2. It is asked for at 1 and arrives at 2.
    sdk.loadInterstitial("not-a-unit");  // warned about once, not on every retry
    sdk.update(2.0);
    EXPECT_EQ(log.countContaining("an ad unit id of 10 characters is not 16 lowercase hexadecimal digits"), 1);
    EXPECT_EQ(log.countContaining("not-a-unit"), 0) << "unit ids never reach the log";
    EXPECT_EQ(count(sdk, "net2.loads"), 2);
    EXPECT_TRUE(sdk.isInterstitialReady("not-a-unit"));
}

// One step of a script: an SDK call, or advancing the clock by some seconds and updating.
struct Step {
    enum Kind { Load, Show, Close, Click, Tick } kind;
    // Read for Tick steps only. It is the time to add to the clock, not the time to reach.
    double seconds = 0.0;
};

TEST(Net2AdsTest, EventSequences) {
    struct Row {
        const char* name;
        AdNetworkConfig config;
        std::vector<Step> steps;
        std::vector<std::string> events;
    };
    const std::string u = kUnit;
    // Events are expected in delivery order. In the second row the advert is shown at 1 and stays
    // for 2 seconds, so the update at 2.9 only reports it displayed and the one at 3.0 hides it.
    // The time runs from the show call, not from the displayed event.
    const Row rows[] = {
        {"loaded, shown and closed by the player",
         {1.0, 1.0, 0.0},
         {{Step::Load},
          {Step::Tick, 0.5},
          {Step::Tick, 0.5},
          {Step::Show},
          {Step::Tick, 0.1},
          {Step::Click},
          {Step::Close},
          {Step::Tick, 0.1}},
         {"loaded " + u, "displayed " + u, "clicked " + u, "hidden " + u}},
        {"closes itself after showSeconds",
         {1.0, 1.0, 2.0},
         {{Step::Load}, {Step::Tick, 1.0}, {Step::Show}, {Step::Tick, 1.9}, {Step::Tick, 0.1}},
         {"loaded " + u, "displayed " + u, "hidden " + u}},
        {"no fill", {0.0, 1.0, 0.0}, {{Step::Load}, {Step::Tick, 1.0}}, {"loadFailed " + u}},
        {"showing with nothing loaded", {1.0, 1.0, 0.0}, {{Step::Show}, {Step::Tick, 0.0}}, {"displayFailed " + u}},
        {"showing while still loading",
         {1.0, 1.0, 0.0},
         {{Step::Load}, {Step::Show}, {Step::Tick, 1.0}},
         {"displayFailed " + u, "loaded " + u}},
        {"a shown advert is spent",
         {1.0, 1.0, 0.0},
         {{Step::Load}, {Step::Tick, 1.0}, {Step::Show}, {Step::Close}, {Step::Show}, {Step::Tick, 0.0}},
         {"loaded " + u, "displayed " + u, "hidden " + u, "displayFailed " + u}},
        {"half fill alternates",
         {0.5, 1.0, 0.0},
         {{Step::Load}, {Step::Tick, 1.0}, {Step::Load}, {Step::Tick, 1.0}, {Step::Load}, {Step::Tick, 1.0}},
         {"loadFailed " + u, "loaded " + u, "loadFailed " + u}},
        {"close and click with nothing on screen",
         {1.0, 1.0, 0.0},
         {{Step::Close}, {Step::Click}, {Step::Tick, 1.0}},
         {}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // A new SDK for each row, because the half fill row counts on its first load failing and
        // its second succeeding. Attempts carried over from an earlier row could shift that
        // pattern.
        Net2Ads sdk(r.config);
        sdk.setSdkKey(kKey);
        sdk.initialize();
        sdk.update(0.0);
        // Built after the first update, so the initialised event is already gone and the rows need
        // not list it.
        Recorder rec(sdk);
        double t = 0.0;
        for (const Step& s : r.steps) {
            switch (s.kind) {
                case Step::Load: sdk.loadInterstitial(u); break;
                case Step::Show: sdk.showInterstitial(u); break;
                case Step::Close: sdk.closeInterstitial(); break;
                case Step::Click: sdk.clickInterstitial(); break;
                case Step::Tick:
                    // update() takes the absolute time, so the steps are summed: two ticks of 0.5
                    // reach the one second a load needs.
                    t += s.seconds;
                    sdk.update(t);
                    break;
            }
        }
        EXPECT_EQ(rec.events, r.events);
    }
}

TEST(Net2AdsTest, ShowingFromTheLoadedEventPutsTheAdvertUpOnTheNextUpdate) {
    // The game's component shows the moment a load arrives.
    Net2Ads sdk({1.0, 1.0, 0.0});
    sdk.initialize();
    Recorder rec(sdk);
    // Showing from inside the handler puts the unit on screen at once, but its displayed event is
    // queued for the next update and not delivered within the current one.
    sdk.onInterstitialLoaded.add([&](const std::string& unit, const Net2Ads::AdInfo&) {
        sdk.showInterstitial(unit);
        EXPECT_EQ(sdk.interstitialOnScreen(), unit);
    });
    sdk.loadInterstitial(kUnit);
    sdk.update(1.0);
    EXPECT_EQ(rec.events, (std::vector<std::string>{"initialised without key", "loaded " + kUnit}));
    // The time has not moved. Another update is enough to deliver the queued event.
    sdk.update(1.0);
    EXPECT_EQ(rec.events.back(), "displayed " + kUnit);
    EXPECT_EQ(count(sdk, "net2.shows"), 1);
    EXPECT_EQ(count(sdk, "net2.onScreen"), 1);
}

TEST(Net2AdsTest, ReloadingFromAFailedDisplayStartsAFreshLoad) {
    Net2Ads sdk({1.0, 1.0, 0.0});
    sdk.initialize();
    sdk.update(0.0);
    // The reload runs inside the update at 0.5 that delivers the failure, so its one second is
    // counted from 0.5 and not from the show call at 0.
    sdk.onInterstitialDisplayFailed.add([&](const std::string& unit, const Net2Ads::ErrorInfo&,
                                            const Net2Ads::AdInfo&) { sdk.loadInterstitial(unit); });
    sdk.showInterstitial(kUnit);
    sdk.update(0.5);
    EXPECT_EQ(count(sdk, "net2.displayFailures"), 1);
    EXPECT_EQ(count(sdk, "net2.loads"), 1);
    sdk.update(1.4);
    EXPECT_FALSE(sdk.isInterstitialReady(kUnit));
    sdk.update(1.5);  // one latency after the failure's update
    EXPECT_TRUE(sdk.isInterstitialReady(kUnit));
}

TEST(Net2AdsTest, ANewAdvertReplacesTheOneOnScreen) {
    const std::string other = "fedcba9876543210";
    Net2Ads sdk({1.0, 1.0, 3.0});
    sdk.initialize();
    sdk.loadInterstitial(kUnit);
    sdk.loadInterstitial(other);
    sdk.update(1.0);
    // Built once both units have loaded, so the sequence below holds display events only.
    Recorder rec(sdk);
    sdk.showInterstitial(kUnit);
    sdk.update(2.0);
    // Showing the second advert ends the first, and the first's hidden event comes before the
    // second's displayed event. The clock stands at 2, so the second advert's own three seconds
    // end at 5.
    sdk.showInterstitial(other);
    sdk.update(3.0);
    sdk.update(4.5);  // the first advert's timer (due at 4) must not hide the second
    EXPECT_EQ(sdk.interstitialOnScreen(), other);
    sdk.update(5.0);
    EXPECT_EQ(rec.events, (std::vector<std::string>{"displayed " + kUnit, "hidden " + kUnit, "displayed " + other,
                                                    "hidden " + other}));
    EXPECT_FALSE(sdk.interstitialOnScreen().has_value());
}

TEST(Net2AdsTest, CountersFollowLoadsShowsAndFailures) {
    Log log;
    log.setEcho(false);
    // At half fill the attempts fail, succeed and fail in turn, and each takes 2 seconds: asked
    // for at 0, 2 and 4.1, they finish at 2, 4 and 6.1.
    Net2Ads sdk({0.5, 2.0, 0.0}, &log);
    sdk.setSdkKey(kKey);
    sdk.initialize();
    sdk.loadInterstitial(kUnit);
    sdk.loadInterstitial(kUnit);  // already loading: ignored
    sdk.update(2.0);              // fails
    sdk.loadInterstitial(kUnit);
    sdk.update(4.0);  // succeeds
    sdk.showInterstitial(kUnit);
    sdk.update(4.1);
    sdk.loadInterstitial(kUnit);
    sdk.update(6.1);  // fails
    // Four load calls but three loads, since the call made while one was pending is not counted.
    EXPECT_EQ(count(sdk, "net2.loads"), 3);
    EXPECT_EQ(count(sdk, "net2.failures"), 2);
    EXPECT_EQ(count(sdk, "net2.shows"), 1);
    // The advert is never closed, and a show time of 0 sets no timer, so it is still up at the
    // end.
    EXPECT_EQ(count(sdk, "net2.hidden"), 0);
    EXPECT_EQ(log.countContaining("already loading"), 1);
    EXPECT_EQ(log.countContaining(kUnit), 0);  // a well-formed unit id never reaches the log
    for (std::string_view name : Net2Ads::counterNames()) EXPECT_TRUE(sdk.counter(name).has_value()) << name;
    // Asked directly and not through count(), which would fail the test on a missing name.
    EXPECT_FALSE(sdk.counter("interstitial.loads").has_value());
}

TEST(Net2AdsTest, LoadingBeforeInitialiseWarnsButLoads) {
    Log log;
    log.setEcho(false);
    // With a load time of 0 the advert is ready at the first update, even though the clock has not
    // moved from 0.
    Net2Ads sdk({1.0, 0.0, 0.0}, &log);
    // No initialize() call comes first: the load is warned about but still carried out.
    sdk.loadInterstitial(kUnit);
    sdk.update(0.0);
    EXPECT_TRUE(sdk.isInterstitialReady(kUnit));
    EXPECT_EQ(log.countContaining("before initialise"), 1);
}

}  // namespace
}  // namespace lh::ads
