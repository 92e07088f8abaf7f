// SPDX-License-Identifier: MIT
// A full-screen advert of the banner/interstitial SDK for one ad unit. Made by
// MobileAds::createInterstitial; each object loads one advert, which its show() puts up full
// screen. The SDK keeps the object alive while a load or a show is under way, so a load on an
// object that nobody refers to any more still finishes.
#pragma once

#include <cstdint>  // show generations
#include <memory>   // shared ownership with the SDK
#include <string>

#include "engine/ads/AdEvent.h"
#include "engine/ads/AdRequest.h"

namespace lh::ads {

class MobileAds;

class InterstitialAd : public std::enable_shared_from_this<InterstitialAd> {
public:
    InterstitialAd(const InterstitialAd&) = delete;
    InterstitialAd& operator=(const InterstitialAd&) = delete;

    const std::string& unitId() const { return unitId_; }

    // Asks the network for an advert; the outcome comes after the SDK's latency, in an update().
    // A request while one is under way is ignored (with a warning).
    void loadAd(const AdRequest& request = {});
    // Set when a load has succeeded; cleared at the moment the advert is shown.
    bool isLoaded() const { return loaded_; }
    bool isLoading() const { return loading_; }
    // Puts the loaded advert up full screen (onOpening follows in the next update). With nothing
    // loaded nothing is shown and onFailedToShow follows instead.
    void show();
    bool isShowing() const { return showing_; }

    // Raised by the SDK in its update(), with this advert as the sender.
    AdEvent<InterstitialAd&> onLoaded;
    AdEvent<InterstitialAd&> onFailedToLoad;
    AdEvent<InterstitialAd&> onOpening;       // the advert went up full screen
    AdEvent<InterstitialAd&> onClosed;        // the player (or the show timer) closed it
    AdEvent<InterstitialAd&> onFailedToShow;  // show() with nothing loaded

private:
    friend class MobileAds;
    InterstitialAd(MobileAds* sdk, std::string unitId) : sdk_(sdk), unitId_(std::move(unitId)) {}

    MobileAds* sdk_;  // cleared when the SDK goes away; calls after that do nothing
    std::string unitId_;
    bool loading_ = false;
    bool loaded_ = false;
    bool showing_ = false;
    std::uint64_t showGeneration_ = 0;  // tells a stale show timer from the current show
};

}  // namespace lh::ads
