// SPDX-License-Identifier: MIT
// A rewarded advert object: its calls go to the SDK that made it.
#include "engine/ads/RewardedAd.h"

#include "engine/ads/MobileAds.h"

namespace lh::ads {

void RewardedAd::loadAd(const AdRequest& /*request*/) {
    if (sdk_) sdk_->loadRewarded(shared_from_this());
}

void RewardedAd::show() {
    if (sdk_) sdk_->showRewarded(*this);
}

}  // namespace lh::ads
