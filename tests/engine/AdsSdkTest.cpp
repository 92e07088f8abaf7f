// SPDX-License-Identifier: MIT
// The simulated banner/interstitial SDK: load timing and fill, the loaded flag, events only inside
// update(), old interstitials that still finish loading, the interstitial on screen, banners and
// the counters that scenarios read.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/ads/FillSchedule.h"
#include "engine/ads/MobileAds.h"
#include "engine/core/Log.h"

namespace lh::ads {
namespace {

// Reads one SDK counter by name. An unknown name fails the test here and yields -1, so the
// caller's comparison with a real count fails as well, while the rest of the test still runs.
int count(const MobileAds& sdk, std::string_view name) {
    auto value = sdk.counter(name);
    EXPECT_TRUE(value.has_value()) << name;
    return value.value_or(-1);
}

// Steps the SDK in frames of 1/60 s, the way the game's clock does.
struct Frames {
    // Held by reference, so the SDK must be declared before its Frames and outlive it.
    MobileAds& sdk;
    // Carried over from one run() to the next, so successive calls continue the same timeline from
    // 0. Handlers read it to learn in which frame they were called.
    double t = 0.0;
    void run(double seconds) {
        // The 0.5 rounds to the nearest frame. A product such as 119.0 / 60.0 * 60.0 may land just
        // under 119, and plain truncation would then drop a frame.
        const int n = static_cast<int>(seconds * 60.0 + 0.5);
        for (int i = 0; i < n; ++i) {
            t += 1.0 / 60.0;
            sdk.update(t);
        }
    }
};

TEST(FillScheduleTest, OutcomesFollowTheFillRate) {
    struct Row {
        double fill;
        const char* outcomes;  // 'S' succeeds, 'F' fails, in request order
    };
    // The expected strings put an S wherever the whole part of n × fill grows. For 0.75 the
    // products 0.75, 1.5, 2.25, 3.0 have whole parts 0, 1, 2, 3, which gives FSSS. The 0.1 row
    // also guards against rounding: ten doubles of 0.1 added up fall just short of 1, which would
    // push the first S to the eleventh request.
    const Row rows[] = {
        {0.0, "FFFFFFFF"},  {1.0, "SSSSSSSS"},        {0.5, "FSFSFSFS"},
        {0.25, "FFFSFFFS"}, {1.0 / 3.0, "FFSFFSFFS"}, {0.1, "FFFFFFFFFSFFFFFFFFFS"},
        {0.75, "FSSSFSSS"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.fill);
        FillSchedule schedule(r.fill);
        std::string got;
        // The expected string sets the number of requests, so rows may differ in length; the loop
        // ends at its terminating zero.
        for (std::size_t i = 0; r.outcomes[i]; ++i) got += schedule.next() ? 'S' : 'F';
        EXPECT_EQ(got, r.outcomes);
    }
}

TEST(MobileAdsTest, LoadResolvesExactlyLatencyAfterTheRequest) {
    for (double latency : {0.0, 1.0, 2.5}) {
        SCOPED_TRACE(latency);
        // The three settings are fill, latency and showSeconds, in that order, here and in the
        // tests below.
        MobileAds sdk({1.0, latency, 0.0});
        // Moves the clock off zero before the request, so the test shows that latency counts from
        // the last update and not from the start. With 2.5 the load is still pending at 12.49 and
        // done at 12.5.
        sdk.update(10.0);
        auto ad = sdk.createInterstitial("unit");
        ad->loadAd();
        EXPECT_TRUE(ad->isLoading());
        EXPECT_FALSE(ad->isLoaded());  // never before an update, even at latency 0
        // Skipped for latency 0, where the probe time of 9.99 would lie before the update already
        // made at 10.
        if (latency > 0.0) {
            sdk.update(10.0 + latency - 0.01);
            EXPECT_FALSE(ad->isLoaded());
        }
        sdk.update(10.0 + latency);
        EXPECT_TRUE(ad->isLoaded());
        EXPECT_FALSE(ad->isLoading());
    }
}

TEST(MobileAdsTest, TwoSecondsOfSixtiethsAreEnoughForALatencyOfTwoSeconds) {
    // 120 steps of 1/60 add up to a hair under 2.0 in doubles; the load must not slip a frame.
    MobileAds sdk({1.0, 2.0, 0.0});
    Frames frames{sdk};
    auto ad = sdk.createInterstitial("unit");
    ad->loadAd();
    // After 119 frames the clock stands at about 1.983, clearly short of the latency, so the
    // single frame run next has to be the one that completes the load.
    frames.run(119.0 / 60.0);
    EXPECT_FALSE(ad->isLoaded());
    frames.run(1.0 / 60.0);
    EXPECT_TRUE(ad->isLoaded());
}

TEST(MobileAdsTest, TimeGoingBackwardsDoesNotUndoOrRepeatAnything) {
    MobileAds sdk({1.0, 1.0, 0.0});
    sdk.update(5.0);
    sdk.update(2.0);  // a later request still counts from 5
    auto ad = sdk.createInterstitial("unit");
    ad->loadAd();
    // Had the clock followed the step back to 2, the load would have been due at 3 and finished by
    // now. Counted from 5 it is due at 6.
    sdk.update(5.5);
    EXPECT_FALSE(ad->isLoaded());
    sdk.update(6.0);
    EXPECT_TRUE(ad->isLoaded());
}

TEST(MobileAdsTest, FillDecidesInterstitialsAndBannersEachInRequestOrder) {
    struct Row {
        double fill;
        const char* interstitials;  // outcome of each of six interstitial loads
        const char* banners;        // and of three banner loads made between them
    };
    // The 0.5 row is the one that tells separate sequences from a shared one. Requests go out as I
    // B I I B I I B I, so a single alternating sequence would give the interstitials FFSSFF and
    // the banners SFS instead of FSFSFS and FSF.
    const Row rows[] = {{0.0, "FFFFFF", "FFF"}, {1.0, "SSSSSS", "SSS"}, {0.5, "FSFSFS", "FSF"}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.fill);
        MobileAds sdk({r.fill, 1.0, 0.0});
        std::vector<std::shared_ptr<InterstitialAd>> ads;
        std::vector<std::shared_ptr<BannerView>> banners;
        for (int i = 0; i < 6; ++i) {
            ads.push_back(sdk.createInterstitial("unit"));
            ads.back()->loadAd();
            // Banner loads in between must not shift the interstitials' pattern.
            if (i % 2 == 0) {
                banners.push_back(sdk.createBannerView("banner", AdSize::banner(), AdPosition::Bottom));
                banners.back()->loadAd();
            }
        }
        // One update at the full latency settles all nine loads, since they were all requested
        // before the clock moved.
        sdk.update(1.0);
        std::string gotAds, gotBanners;
        for (auto& ad : ads) gotAds += ad->isLoaded() ? 'S' : 'F';
        // No banner is hidden in this test, so being visible stands for having loaded.
        for (auto& b : banners) gotBanners += b->isVisible() ? 'S' : 'F';
        EXPECT_EQ(gotAds, r.interstitials);
        EXPECT_EQ(gotBanners, r.banners);
        int failed = 0;
        // Each comparison adds 1 for an F, so FSFSFS expects 3 failures. Only interstitial
        // outcomes are counted, which also shows that failed banners stay out of this counter.
        for (const char* c = r.interstitials; *c; ++c) failed += *c == 'F';
        EXPECT_EQ(count(sdk, "interstitial.loads"), 6);
        EXPECT_EQ(count(sdk, "interstitial.failures"), failed);
    }
}

// The loaded counter is a state that goes from 0 to 1 and back to 0, whereas shows and
// showFailures are running totals. That is why the second show() leaves shows at 1 and raises only
// showFailures.
TEST(MobileAdsTest, LoadedFlagIsSetByTheLoadAndClearedByTheShow) {
    MobileAds sdk({1.0, 1.0, 0.0});
    auto ad = sdk.createInterstitial("unit");
    ad->loadAd();
    EXPECT_EQ(count(sdk, "interstitial.loaded"), 0);
    sdk.update(1.0);
    EXPECT_TRUE(ad->isLoaded());
    EXPECT_EQ(count(sdk, "interstitial.loaded"), 1);

    ad->show();
    EXPECT_FALSE(ad->isLoaded());  // at once, so a second call straight after shows nothing
    EXPECT_TRUE(ad->isShowing());
    EXPECT_EQ(count(sdk, "interstitial.loaded"), 0);
    EXPECT_EQ(count(sdk, "interstitial.shows"), 1);
    EXPECT_EQ(sdk.interstitialOnScreen(), ad);

    ad->show();  // nothing loaded any more
    EXPECT_EQ(count(sdk, "interstitial.shows"), 1);
    EXPECT_EQ(count(sdk, "interstitial.showFailures"), 1);
}

TEST(MobileAdsTest, ShowingWithNothingLoadedShowsNothing) {
    MobileAds sdk({0.0, 1.0, 0.0});
    auto ad = sdk.createInterstitial("unit");
    int failedToShow = 0;
    int opened = 0;
    ad->onFailedToShow.add([&](InterstitialAd&) { ++failedToShow; });
    ad->onOpening.add([&](InterstitialAd&) { ++opened; });
    ad->show();  // before any load
    ad->loadAd();
    sdk.update(1.0);  // the load fails
    ad->show();
    // The second show() came after the previous update, so its failure event needs one more update
    // before the count can reach 2.
    sdk.update(1.1);
    EXPECT_EQ(failedToShow, 2);
    EXPECT_EQ(opened, 0);
    EXPECT_EQ(sdk.interstitialOnScreen(), nullptr);
    EXPECT_EQ(count(sdk, "interstitial.shows"), 0);
}

TEST(MobileAdsTest, EventsAndCallbacksFireOnlyInsideUpdate) {
    // With latency 0 the load is due at once, so the only thing holding its event back is the wait
    // for update().
    MobileAds sdk({1.0, 0.0, 0.0});
    std::vector<std::string> events;
    sdk.initialize([&] { events.push_back("initialised"); });
    auto ad = sdk.createInterstitial("unit");
    ad->onLoaded.add([&](InterstitialAd&) { events.push_back("loaded"); });
    ad->onOpening.add([&](InterstitialAd&) { events.push_back("opening"); });
    ad->onClosed.add([&](InterstitialAd&) { events.push_back("closed"); });
    ad->loadAd();
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(sdk.isInitialized());

    sdk.update(0.0);
    // Delivery follows the order of the calls: initialize() was called before loadAd().
    EXPECT_EQ(events, (std::vector<std::string>{"initialised", "loaded"}));
    EXPECT_TRUE(sdk.isInitialized());

    ad->show();
    EXPECT_EQ(events.size(), 2u);
    // The advert can be closed before its opening event has been delivered. Both events then wait,
    // and the next update raises them in order, opening first.
    EXPECT_TRUE(sdk.closeInterstitial());
    EXPECT_EQ(events.size(), 2u);
    sdk.update(0.1);
    EXPECT_EQ(events, (std::vector<std::string>{"initialised", "loaded", "opening", "closed"}));
    sdk.update(0.2);
    EXPECT_EQ(events.size(), 4u);  // each fires once
}

TEST(MobileAdsTest, InitialiseCallbackRunsOnceOnTheNextUpdate) {
    MobileAds sdk;
    int calls = 0;
    sdk.initialize([&] { ++calls; });
    EXPECT_EQ(calls, 0);
    // This counter reports whether initialisation has finished, not how often it was asked for, so
    // it turns to 1 together with the callback.
    EXPECT_EQ(count(sdk, "sdk.initialized"), 0);
    sdk.update(0.0);
    sdk.update(1.0);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(count(sdk, "sdk.initialized"), 1);

    MobileAds quiet;
    quiet.initialize({});  // an empty callback is allowed
    quiet.update(0.0);
    EXPECT_TRUE(quiet.isInitialized());
}

TEST(MobileAdsTest, HandlerWorkStartedInsideAnEventWaitsForTheNextUpdate) {
    // A handler that reloads at once must not see its outcome in the same update, or a network
    // with latency 0 and fill 0 would loop forever inside one frame.
    MobileAds sdk({0.0, 0.0, 0.0});
    auto ad = sdk.createInterstitial("unit");
    int failures = 0;
    ad->onFailedToLoad.add([&](InterstitialAd& sender) {
        ++failures;
        // Asks for a new load while the failure of the last one is still being delivered. The
        // object must already have stopped loading by then, or this request would be ignored as a
        // repeat.
        sender.loadAd();
    });
    ad->loadAd();
    sdk.update(0.0);
    EXPECT_EQ(failures, 1);
    sdk.update(0.0);
    EXPECT_EQ(failures, 2);
    // The first load plus one reload from each of the two failures makes three; the third is still
    // pending here.
    EXPECT_EQ(count(sdk, "interstitial.loads"), 3);
}

TEST(MobileAdsTest, AnInterstitialNobodyHoldsStillFinishesLoading) {
    // The game replaces its interstitial on every reload; the old object's load goes on unseen.
    struct Row {
        double fill;
        double checkAt;
        bool oldLoaded;
        int currentLoaded;  // interstitial.loaded: about the newest object only
    };
    // The old load is requested at 0 and due at 1.0, the new one at 0.5 and due at 1.5. Checking
    // at 1.0 therefore catches the moment between them. With fill 0.5 the first request fails and
    // the second succeeds.
    const Row rows[] = {
        {1.0, 1.0, true, 0},  // the old one has loaded, the new one not yet
        {1.0, 1.5, true, 1},
        {0.5, 1.5, false, 1},  // the old one failed, the new one loaded
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.checkAt);
        MobileAds sdk({r.fill, 1.0, 0.0});
        bool oldLoaded = false;
        // A weak pointer watches the old advert's lifetime without prolonging it, so what it
        // reports depends only on who else holds the object.
        std::weak_ptr<InterstitialAd> oldWeak;
        {
            auto old = sdk.createInterstitial("unit");
            // The flag lives outside the block because this handler runs after the block has
            // ended, when the test no longer holds the advert.
            old->onLoaded.add([&](InterstitialAd&) { oldLoaded = true; });
            old->loadAd();
            oldWeak = old;
        }
        EXPECT_FALSE(oldWeak.expired());  // the pending load keeps it alive
        sdk.update(0.5);
        auto current = sdk.createInterstitial("unit");
        current->loadAd();
        sdk.update(r.checkAt);
        EXPECT_EQ(oldLoaded, r.oldLoaded);
        EXPECT_EQ(count(sdk, "interstitial.loaded"), r.currentLoaded);
        EXPECT_EQ(count(sdk, "interstitial.loads"), 2);
        // By 2.0 both loads are past due whichever row is running, so no pending load is left to
        // hold the old advert.
        sdk.update(2.0);
        EXPECT_TRUE(oldWeak.expired());  // released once its outcome is delivered
    }
}

TEST(MobileAdsTest, ShownInterstitialClosesByButtonOrByItsTimer) {
    struct Row {
        double showSeconds;
        bool pressClose;
        double closedAt;  // -1: still open at 10 s
    };
    // The advert loads and is shown at 1.0. A press just before 2.0 is reported in the frame at
    // 2.0, and a timer of 3 s runs out at 4.0. With showSeconds 0 there is no timer, so without a
    // press the advert stays up.
    const Row rows[] = {{0.0, false, -1.0}, {0.0, true, 2.0}, {3.0, false, 4.0}, {3.0, true, 2.0}};
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.showSeconds << (r.pressClose ? " close" : ""));
        MobileAds sdk({1.0, 1.0, r.showSeconds});
        Frames frames{sdk};
        auto ad = sdk.createInterstitial("unit");
        double closedAt = -1.0;
        ad->onClosed.add([&](InterstitialAd&) { closedAt = frames.t; });
        ad->loadAd();
        frames.run(1.0);
        ad->show();
        // Stops one frame short of 2.0, because the closed event is raised by the update after the
        // press and that frame then carries the time 2.0.
        frames.run(1.0 - 1.0 / 60.0);
        if (r.pressClose) { EXPECT_TRUE(sdk.closeInterstitial()); }
        frames.run(9.0);
        if (r.closedAt < 0.0) {
            EXPECT_EQ(closedAt, -1.0);
            EXPECT_EQ(sdk.interstitialOnScreen(), ad);
        } else {
            // The clock is a sum of many 1/60 steps, so it only comes close to the whole second;
            // an exact comparison could fail on rounding.
            EXPECT_NEAR(closedAt, r.closedAt, 1e-6);
            EXPECT_EQ(sdk.interstitialOnScreen(), nullptr);
            EXPECT_FALSE(ad->isShowing());
            EXPECT_EQ(count(sdk, "interstitial.closes"), 1);  // the timer of a closed advert is spent
            EXPECT_FALSE(sdk.closeInterstitial());
        }
        EXPECT_EQ(count(sdk, "interstitial.loads"), 1);  // closing starts no load
    }
}

TEST(MobileAdsTest, ANewInterstitialReplacesTheOneOnScreen) {
    MobileAds sdk({1.0, 1.0, 5.0});
    std::vector<std::string> events;
    auto first = sdk.createInterstitial("a");
    auto second = sdk.createInterstitial("b");
    for (auto* ad : {first.get(), second.get()}) {
        ad->onOpening.add([&](InterstitialAd& s) { events.push_back(s.unitId() + " opening"); });
        ad->onClosed.add([&](InterstitialAd& s) { events.push_back(s.unitId() + " closed"); });
        ad->loadAd();
    }
    sdk.update(1.0);
    first->show();
    // The first advert has been up since 1.0 and would close at 6.0. The second goes up at 2.0 and
    // is due at 7.0, so the update at 6.5 falls between the two timers.
    sdk.update(2.0);
    second->show();
    sdk.update(3.0);
    sdk.update(6.5);  // the first advert's timer (due at 6) must not close the second
    EXPECT_EQ(sdk.interstitialOnScreen(), second);
    sdk.update(7.0);
    // The replaced advert reports its closing before the new one reports its opening, so a
    // listener never sees two open at once.
    EXPECT_EQ(events, (std::vector<std::string>{"a opening", "a closed", "b opening", "b closed"}));
    EXPECT_EQ(count(sdk, "interstitial.shows"), 2);
}

TEST(MobileAdsTest, BannersSitOnTheirEdgeOnceLoadedAndHideForGood) {
    struct Row {
        AdPosition position;
        double fill;
        bool hideBeforeLoad;
        bool visible;
        int frameY;
    };
    const Row rows[] = {
        {AdPosition::Top, 1.0, false, true, 0},
        {AdPosition::Bottom, 1.0, false, true, 720 - 50},
        {AdPosition::Bottom, 0.0, false, false, 720 - 50},
        {AdPosition::Top, 1.0, true, false, 0},  // a hidden banner does not appear when it loads
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(r.position) << " fill " << r.fill);
        MobileAds sdk({r.fill, 1.0, 0.0});
        auto banner = sdk.createBannerView("banner", AdSize::banner(), r.position);
        banner->loadAd();
        EXPECT_FALSE(banner->isVisible());
        if (r.hideBeforeLoad) banner->hide();
        sdk.update(1.0);
        EXPECT_EQ(banner->isVisible(), r.visible);
        EXPECT_EQ(count(sdk, "banner.visible"), r.visible ? 1 : 0);
        // The frame is asked for in every row, even for a banner that failed or was hidden: it
        // follows from the position and the screen size alone. On 1280 × 720 a 320 × 50 banner
        // sits at x 480, and at y 670 when at the bottom.
        const BannerView::Frame f = banner->frameOn(1280, 720);
        EXPECT_EQ(f.x, (1280 - 320) / 2);
        EXPECT_EQ(f.y, r.frameY);
        EXPECT_EQ(f.width, 320);
        EXPECT_EQ(f.height, 50);
    }
}

TEST(MobileAdsTest, HidingTheNewerOfTwoBannersLeavesTheOlderUp) {
    MobileAds sdk({1.0, 1.0, 0.0});
    auto older = sdk.createBannerView("banner", AdSize::banner(), AdPosition::Bottom);
    older->loadAd();
    {
        auto newer = sdk.createBannerView("banner", AdSize::banner(), AdPosition::Bottom);
        newer->loadAd();
        sdk.update(1.0);
        newer->hide();
        newer->hide();  // already hidden: hides nothing more
    }
    // Asserted rather than expected, because the lines below index both elements. The newer banner
    // is still listed although the test dropped its own pointer at the end of the block.
    ASSERT_EQ(sdk.bannerViews().size(), 2u);  // the SDK keeps every banner it made
    EXPECT_EQ(sdk.bannerViews()[0], older);
    EXPECT_TRUE(older->isVisible());
    EXPECT_FALSE(sdk.bannerViews()[1]->isVisible());
    EXPECT_EQ(count(sdk, "banner.views"), 2);
    EXPECT_EQ(count(sdk, "banner.hidden"), 1);
    EXPECT_EQ(count(sdk, "banner.visible"), 1);
}

TEST(MobileAdsTest, RewardedAdvertIsNeverLoadedUnlessLoaded) {
    MobileAds sdk({1.0, 1.0, 0.0});
    auto rewarded = sdk.createRewardedAd("reward");
    EXPECT_FALSE(rewarded->isLoaded());
    rewarded->show();
    EXPECT_EQ(count(sdk, "rewarded.shows"), 0);
    rewarded->loadAd();
    sdk.update(1.0);
    // Stops the test if the load failed, since the show that follows would then prove nothing.
    ASSERT_TRUE(rewarded->isLoaded());
    rewarded->show();
    EXPECT_FALSE(rewarded->isLoaded());
    EXPECT_EQ(count(sdk, "rewarded.shows"), 1);
    // A rewarded advert does not take the interstitial's place on screen, so code waiting for an
    // interstitial to close is not held up by it.
    EXPECT_EQ(sdk.interstitialOnScreen(), nullptr);
}

TEST(MobileAdsTest, EveryListedCounterIsKnownAndOthersAreNot) {
    MobileAds sdk;
    // An empty optional never equals 0, so a listed name that counter() does not know fails here
    // just as a wrong starting value does.
    for (std::string_view name : MobileAds::counterNames()) { EXPECT_EQ(sdk.counter(name), 0) << name; }
    EXPECT_FALSE(sdk.counter("interstitial.load").has_value());
    EXPECT_FALSE(sdk.counter("net2.loads").has_value());  // the other SDK's
    EXPECT_FALSE(sdk.counter("").has_value());
}

TEST(MobileAdsTest, SecondLoadOnAnObjectStillLoadingIsIgnored) {
    Log log;
    log.setEcho(false);
    MobileAds sdk({1.0, 1.0, 0.0}, &log);
    auto ad = sdk.createInterstitial("unit");
    int loaded = 0;
    ad->onLoaded.add([&](InterstitialAd&) { ++loaded; });
    ad->loadAd();
    ad->loadAd();
    // Runs to twice the latency, leaving ample time for a second load to deliver its own event if
    // the repeated request had been accepted.
    sdk.update(2.0);
    EXPECT_EQ(loaded, 1);
    EXPECT_EQ(count(sdk, "interstitial.loads"), 1);
    EXPECT_EQ(log.countContaining("already loading"), 1);
}

// Unit ids are account identifiers: the lines about a busy advert never name them.
TEST(MobileAdsTest, UnitIdsNeverReachTheLog) {
    Log log;
    log.setEcho(false);
    MobileAds sdk({1.0, 1.0, 0.0}, &log);
    const std::string id = "ca-app-pub-0000000000000000/1111111111";
    auto interstitial = sdk.createInterstitial(id);
    auto banner = sdk.createBannerView(id, AdSize::banner(), AdPosition::Bottom);
    auto rewarded = sdk.createRewardedAd(id);
    // The first pass starts the three loads; the second finds all three adverts busy and logs one
    // line for each, hence the 3 below. Those lines must exist for the check on the id to mean
    // anything.
    for (int i = 0; i < 2; ++i) {
        interstitial->loadAd();
        banner->loadAd();
        rewarded->loadAd();
    }
    sdk.update(2.0);
    EXPECT_EQ(log.countContaining("already loading"), 3);
    EXPECT_EQ(log.countContaining("ca-app-pub"), 0);
}

TEST(MobileAdsTest, OutOfRangeSettingsAreCorrectedWithAWarning) {
    struct Row {
        AdNetworkConfig given;
        AdNetworkConfig used;
        const char* warned;  // setting named in the one warning, or "" for none
    };
    // Fill is held within 0 to 1, while the two durations are only kept from going below 0. Each
    // faulty row breaks one setting, so one warning is expected and the other values must come
    // through unchanged.
    const Row rows[] = {
        {{0.5, 2.0, 3.0}, {0.5, 2.0, 3.0}, ""},
        {{1.5, 1.0, 0.0}, {1.0, 1.0, 0.0}, "ads.fill"},
        {{-0.2, 1.0, 0.0}, {0.0, 1.0, 0.0}, "ads.fill"},
        {{1.0, -3.0, 0.0}, {1.0, 0.0, 0.0}, "ads.latency"},
        {{1.0, 1.0, -1.0}, {1.0, 1.0, 0.0}, "ads.showSeconds"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.warned);
        Log log;
        log.setEcho(false);
        MobileAds sdk(r.given, &log);
        EXPECT_EQ(sdk.config().fill, r.used.fill);
        EXPECT_EQ(sdk.config().latency, r.used.latency);
        EXPECT_EQ(sdk.config().showSeconds, r.used.showSeconds);
        // Looks at the first character: an empty name means the row expects no log line at all.
        if (*r.warned) {
            ASSERT_EQ(log.lines().size(), 1u);
            EXPECT_EQ(log.countContaining(std::string("warning: ") + r.warned + " is"), 1);
        } else {
            EXPECT_TRUE(log.lines().empty());
        }
    }
}

TEST(MobileAdsTest, AdvertsHeldPastTheSdkDoNothing) {
    std::shared_ptr<InterstitialAd> ad;
    std::shared_ptr<BannerView> banner;
    {
        // The SDK is destroyed at the end of this block while the interstitial's load is still
        // pending, and the test keeps both adverts alive beyond it.
        MobileAds sdk({1.0, 1.0, 0.0});
        ad = sdk.createInterstitial("unit");
        ad->loadAd();
        banner = sdk.createBannerView("banner", AdSize::banner(), AdPosition::Top);
    }
    ad->loadAd();
    ad->show();
    banner->loadAd();
    banner->hide();
    EXPECT_FALSE(ad->isLoaded());
    EXPECT_FALSE(ad->isShowing());
    // Hiding is recorded on the banner itself, so it takes effect even with the SDK gone.
    EXPECT_TRUE(banner->isHidden());
}

TEST(MobileAdsTest, GuardKeepsOneFailingHandlerFromStoppingTheRest) {
    MobileAds sdk({1.0, 1.0, 0.0});
    int guarded = 0;
    // The guard is handed one handler at a time, not the whole event. That lets it swallow the
    // first handler's exception and still be called for the second handler of the same event.
    sdk.setCallbackGuard([&](const std::function<void()>& handler) {
        try {
            handler();
        } catch (const std::exception&) { ++guarded; }
    });
    auto ad = sdk.createInterstitial("unit");
    bool secondRan = false;
    ad->onLoaded.add([](InterstitialAd&) { throw std::runtime_error("handler failed"); });
    ad->onLoaded.add([&](InterstitialAd&) { secondRan = true; });
    ad->loadAd();
    sdk.update(1.0);
    EXPECT_EQ(guarded, 1);
    EXPECT_TRUE(secondRan);
}

TEST(MobileAdsTest, WithoutAGuardAThrowingHandlerLeavesLaterEventsForTheNextUpdate) {
    MobileAds sdk({1.0, 1.0, 0.0});
    auto a = sdk.createInterstitial("a");
    auto b = sdk.createInterstitial("b");
    bool bLoaded = false;
    a->onLoaded.add([](InterstitialAd&) { throw std::runtime_error("handler failed"); });
    b->onLoaded.add([&](InterstitialAd&) { bLoaded = true; });
    a->loadAd();
    b->loadAd();
    // Both loads are due in this update. The exception from the first advert's handler leaves
    // update() before the second advert's event is raised.
    EXPECT_THROW(sdk.update(1.0), std::runtime_error);
    EXPECT_FALSE(bLoaded);
    // The time is the same as before, so the remaining event comes from what was left waiting and
    // not from the clock moving on. The event that threw is not raised again, or this call would
    // throw too.
    sdk.update(1.0);
    EXPECT_TRUE(bLoaded);
}

TEST(MobileAdsTest, HandlerRemovedWhileTheEventIsRaisedIsNotCalled) {
    MobileAds sdk({1.0, 1.0, 0.0});
    auto ad = sdk.createInterstitial("unit");
    // Declared ahead of both handlers because the first captures it by reference; it receives its
    // real value when the second handler is added, well before the event is raised.
    AdEvent<InterstitialAd&>::Id second = 0;
    bool secondRan = false;
    ad->onLoaded.add([&](InterstitialAd& s) { s.onLoaded.remove(second); });
    second = ad->onLoaded.add([&](InterstitialAd&) { secondRan = true; });
    ad->loadAd();
    sdk.update(1.0);
    EXPECT_FALSE(secondRan);
    // Only the handler that did the removing is left, so the removal is lasting and not just a
    // skip for this one event.
    EXPECT_EQ(ad->onLoaded.size(), 1u);
}

}  // namespace
}  // namespace lh::ads
