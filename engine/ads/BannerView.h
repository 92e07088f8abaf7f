// SPDX-License-Identifier: MIT
// A banner advert of the banner/interstitial SDK: one ad unit, a size and a screen edge. Made by
// MobileAds::createBannerView; it appears once its load succeeds and stays until hidden. The SDK
// keeps every banner view it made, so a banner nobody refers to any more stays on screen.
#pragma once

#include <memory>  // shared ownership with the SDK
#include <string>

#include "engine/ads/AdEvent.h"
#include "engine/ads/AdPosition.h"
#include "engine/ads/AdRequest.h"
#include "engine/ads/AdSize.h"

namespace lh::ads {

class MobileAds;

class BannerView : public std::enable_shared_from_this<BannerView> {
public:
    // Where the banner sits on a screen, in pixels from the top-left corner.
    struct Frame {
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
    };

    BannerView(const BannerView&) = delete;
    BannerView& operator=(const BannerView&) = delete;

    const std::string& unitId() const { return unitId_; }
    AdSize size() const { return size_; }
    AdPosition position() const { return position_; }

    // Asks the network for an advert; the outcome comes after the SDK's latency, in an update().
    // A request while one is under way is ignored (with a warning).
    void loadAd(const AdRequest& request = {});
    // Takes the banner off the screen for good (a banner still loading will not appear).
    void hide();

    bool isLoaded() const { return loaded_; }
    bool isHidden() const { return hidden_; }
    bool isVisible() const { return loaded_ && !hidden_; }
    // Centred horizontally on the top or bottom edge of a screen of the given size.
    Frame frameOn(int screenWidth, int screenHeight) const;
    // Screen pixels per SDK point on a screen of that many pixels: a point is 1/360 of the
    // shorter side, and never less than a pixel (adverts are laid out in points).
    static float pointScale(float screenWidth, float screenHeight);

    // Raised by the SDK in its update(), with this banner as the sender.
    AdEvent<BannerView&> onLoaded;
    AdEvent<BannerView&> onFailedToLoad;

private:
    friend class MobileAds;
    BannerView(MobileAds* sdk, std::string unitId, AdSize size, AdPosition position)
        : sdk_(sdk), unitId_(std::move(unitId)), size_(size), position_(position) {}

    MobileAds* sdk_;  // cleared when the SDK goes away
    std::string unitId_;
    AdSize size_;
    AdPosition position_;
    bool loading_ = false;
    bool loaded_ = false;
    bool hidden_ = false;
};

}  // namespace lh::ads
