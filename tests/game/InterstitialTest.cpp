// SPDX-License-Identifier: MIT
// The retrying interstitial of the second network, on the simulated network and scaled time.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/ads/AdsSystem.h"
#include "engine/data/Settings.h"
#include "game/ads/Interstitial.h"
#include "tests/TestEngine.h"

namespace {

class InterstitialTest : public ::testing::Test {
protected:
    void make(double fill, double latency = 0.5) {
        te = std::make_unique<lhtest::TestEngine>(std::map<std::string, std::string>{
            {"net2.fill", std::to_string(fill)}, {"net2.latency", std::to_string(latency)}, {"net2.showSeconds", "0"}});
        ASSERT_EQ(te->loadScene(R"({"objects": [{"name": "Ads", "components": [{"type": "Interstitial"}]}]})"), "");
        te->frames(2);  // start, then the SDK reports it is ready
        component = te->find("/Ads")->getComponent<game::Interstitial>();
    }
    lh::ads::Net2Ads& sdk() { return (*te)->subsystem<lh::AdsSystem>()->net2(); }
    int count(const char* name) { return *sdk().counter(name); }

    // Frame times (scaled seconds since `from`) at which a new load request was made.
    std::vector<double> loadTimes(int wanted, double limitSeconds) {
        std::vector<double> out;
        double start = (*te)->time().now();
        int loads = count("net2.loads");
        while (static_cast<int>(out.size()) < wanted && (*te)->time().now() - start < limitSeconds) {
            te->frames(1);
            if (count("net2.loads") != loads) {
                loads = count("net2.loads");
                out.push_back((*te)->time().now() - start);
            }
        }
        return out;
    }

    std::unique_ptr<lhtest::TestEngine> te;
    game::Interstitial* component = nullptr;
};

TEST_F(InterstitialTest, RetryDelaysDoubleUpToSixtyFourSeconds) {
    const float expected[] = {2, 4, 8, 16, 32, 64, 64, 64};
    for (int n = 1; n <= 8; ++n) EXPECT_FLOAT_EQ(game::Interstitial::retryDelay(n), expected[n - 1]) << n;
}

TEST_F(InterstitialTest, SevenFailuresWaitTwoFourEightSixteenThirtyTwoSixtyFourSixtyFour) {
    make(0.0, 0.5);
    component->LoadInterstitial();
    auto times = loadTimes(7, 400);
    ASSERT_EQ(times.size(), 7u);
    // Each retry comes its delay after the failure, which comes 0.5 s after its load.
    const double waits[] = {2, 4, 8, 16, 32, 64, 64};
    double previous = 0;
    for (int i = 0; i < 7; ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(times[i] - previous, waits[i] + 0.5, 0.05);
        previous = times[i];
    }
    EXPECT_EQ(count("net2.shows"), 0);
}

TEST_F(InterstitialTest, ALoadedAdvertIsShownAtOnce) {
    make(1.0, 0.5);
    component->LoadInterstitial();
    te->run(0.45f);
    EXPECT_EQ(count("net2.shows"), 0);
    te->run(0.1f);
    EXPECT_EQ(count("net2.shows"), 1);
    EXPECT_EQ(component->retries(), 0);
    // Closing it starts nothing: one call, at most one advert.
    sdk().closeInterstitial();
    te->run(10);
    EXPECT_EQ(count("net2.loads"), 1);
}

TEST_F(InterstitialTest, ResetAfterSuccessMakesTheNextFailureWaitTwoSeconds) {
    // Fill 0.5: fail, succeed, fail, succeed… with the deterministic fill rule.
    make(0.5, 0.5);
    component->LoadInterstitial();
    auto times = loadTimes(1, 10);  // first fails; retry after 2 s (it will succeed)
    ASSERT_EQ(times.size(), 1u);
    EXPECT_NEAR(times[0], 2.5, 0.05);
    te->run(0.6f);
    EXPECT_EQ(count("net2.shows"), 1);
    EXPECT_EQ(component->retries(), 0);
    sdk().closeInterstitial();
    component->LoadInterstitial();  // fails again: the wait is 2 s, not 4
    times = loadTimes(1, 10);
    ASSERT_EQ(times.size(), 1u);
    EXPECT_NEAR(times[0], 2.5, 0.05);
}

TEST_F(InterstitialTest, FailedDisplayReloadsAtOnceWithoutCounting) {
    make(1.0, 0.5);
    component->LoadInterstitial();
    te->run(0.6f);
    ASSERT_EQ(count("net2.shows"), 1);
    int loads = count("net2.loads");
    // Showing a unit with nothing loaded fails to display: a new load follows at once.
    sdk().showInterstitial((*te)->settings().getString("net2.adUnitId"));
    te->frames(1);
    EXPECT_EQ(count("net2.loads"), loads + 1);
    EXPECT_EQ(component->retries(), 0);
}

TEST_F(InterstitialTest, PendingRetryStandsStillAtTimeScaleZero) {
    make(0.0, 0.5);
    component->LoadInterstitial();
    te->run(0.6f);  // failed: a retry in 2 s
    int loads = count("net2.loads");
    (*te)->time().setScale(0);
    te->run(30);
    EXPECT_EQ(count("net2.loads"), loads);
    (*te)->time().setScale(1);
    te->run(2.1f);
    EXPECT_EQ(count("net2.loads"), loads + 1);
}

TEST_F(InterstitialTest, WithoutLoadInterstitialNothingIsEverShown) {
    make(1.0, 0.5);
    te->run(120);
    EXPECT_EQ(count("net2.loads"), 0);
    EXPECT_EQ(count("net2.shows"), 0);
    EXPECT_EQ(count("net2.initialized"), 1);
}

TEST_F(InterstitialTest, RetriesEndWithTheComponent) {
    make(0.0, 0.5);
    component->LoadInterstitial();
    te->run(0.6f);
    int loads = count("net2.loads");
    (*te)->destroyObject(*te->find("/Ads"));
    te->run(70);
    EXPECT_EQ(count("net2.loads"), loads);
}

}  // namespace
