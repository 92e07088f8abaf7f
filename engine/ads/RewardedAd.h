// SPDX-License-Identifier: MIT
// A rewarded advert of the banner/interstitial SDK. The game declares a place for one but never
// makes or loads one, so in practice its loaded flag stays clear and show() does nothing. It is not
// drawn: a shown rewarded advert only counts.
#pragma once

#include <memory>  // shared ownership with the SDK
#include <string>

#include "engine/ads/AdRequest.h"

namespace lh::ads {

class MobileAds;

class RewardedAd : public std::enable_shared_from_this<RewardedAd> {
public:
    RewardedAd(const RewardedAd&) = delete;
    RewardedAd& operator=(const RewardedAd&) = delete;

    const std::string& unitId() const { return unitId_; }
    void loadAd(const AdRequest& request = {});  // outcome after the SDK's latency, in an update()
    bool isLoaded() const { return loaded_; }    // starts clear; set by a successful load
    void show();                                 // clears the flag and counts a show, if loaded

private:
    friend class MobileAds;
    RewardedAd(MobileAds* sdk, std::string unitId) : sdk_(sdk), unitId_(std::move(unitId)) {}

    MobileAds* sdk_;  // cleared when the SDK goes away
    std::string unitId_;
    bool loading_ = false;
    bool loaded_ = false;
};

}  // namespace lh::ads
