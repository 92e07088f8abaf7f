// SPDX-License-Identifier: MIT
// A banner view: its loads go to the SDK that made it; its place on screen follows its edge.
#include "engine/ads/BannerView.h"

#include <algorithm>

#include "engine/ads/MobileAds.h"

namespace lh::ads {

void BannerView::loadAd(const AdRequest& /*request*/) {
    if (sdk_) sdk_->loadBanner(shared_from_this());
}

void BannerView::hide() {
    if (hidden_) return;
    hidden_ = true;
    if (sdk_) sdk_->bannerHidden();
}

float BannerView::pointScale(float screenWidth, float screenHeight) {
    return std::max(1.0f, std::min(screenWidth, screenHeight) / 360.0f);
}

BannerView::Frame BannerView::frameOn(int screenWidth, int screenHeight) const {
    Frame f;
    f.width = size_.width;
    f.height = size_.height;
    f.x = (screenWidth - size_.width) / 2;
    f.y = position_ == AdPosition::Top ? 0 : screenHeight - size_.height;
    return f;
}

}  // namespace lh::ads
