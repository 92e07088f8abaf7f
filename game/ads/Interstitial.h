// SPDX-License-Identifier: MIT
// The second advert network's interstitial: each LoadInterstitial asks for one advert, shown the
// moment it has loaded. Failed loads are retried after 2, 4, 8, 16, 32 and then 64 seconds of
// scaled time; a successful load resets the count.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/ads/Net2Ads.h"
#include "engine/core/Component.h"
#include "engine/data/TypeBuilder.h"

namespace game {

class Interstitial : public lh::Component {
public:
    void awake() override;
    void start() override;
    void onDestroy() override;

    void LoadInterstitial();

    // Seconds before the next load after the n-th failure in a row.
    static float retryDelay(int failures);
    int retries() const { return retryAttempt; }

    static void reflect(lh::TypeBuilder<Interstitial>& t);

private:
    using Info = lh::ads::Net2Ads::AdInfo;
    using Error = lh::ads::Net2Ads::ErrorInfo;

    void InitializeInterstitialAds();
    void OnInterstitialLoadedEvent(const std::string& unit, const Info& info);
    void OnInterstitialLoadFailedEvent(const std::string& unit, const Error& error);
    void OnInterstitialDisplayedEvent(const std::string& unit, const Info& info);
    void OnInterstitialAdFailedToDisplayEvent(const std::string& unit, const Error& error, const Info& info);
    void OnInterstitialClickedEvent(const std::string& unit, const Info& info);
    void OnInterstitialHiddenEvent(const std::string& unit, const Info& info);
    lh::ads::Net2Ads& sdk();

    std::string adUnitId;
    int retryAttempt = 0;
    // Handlers this component attached, removed when it goes so the SDK never calls a dead one.
    std::vector<std::function<void()>> detach_;
};

}  // namespace game
