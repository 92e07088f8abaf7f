// SPDX-License-Identifier: MIT
// An interstitial advert object: its calls go to the SDK that made it, which owns the simulation.
#include "engine/ads/InterstitialAd.h"

#include "engine/ads/MobileAds.h"

namespace lh::ads {

void InterstitialAd::loadAd(const AdRequest& /*request*/) {
    if (sdk_) sdk_->loadInterstitial(shared_from_this());
}

void InterstitialAd::show() {
    if (sdk_) sdk_->showInterstitial(shared_from_this());
}

}  // namespace lh::ads
