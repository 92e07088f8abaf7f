// SPDX-License-Identifier: MIT
// The two advert SDKs as an engine subsystem: built from the settings (ads.*, net2.*), advanced on
// the unscaled game clock at the start of every frame, their events delivered inside the engine's
// callback boundary, and their counters served to scenarios.
#pragma once

#include <memory>

#include "engine/ads/MobileAds.h"
#include "engine/ads/Net2Ads.h"
#include "engine/core/Subsystem.h"

namespace lh {

class Engine;

class AdsSystem : public Subsystem {
public:
    explicit AdsSystem(Engine& engine);

    ads::MobileAds& mobileAds() { return *mobile_; }
    ads::Net2Ads& net2() { return *net2_; }

    void beginFrame() override;
    void relaunch() override;  // a new process: fresh SDKs, nothing loaded, counters at 0

private:
    void build();

    Engine& engine_;
    std::unique_ptr<ads::MobileAds> mobile_;
    std::unique_ptr<ads::Net2Ads> net2_;
};

}  // namespace lh
