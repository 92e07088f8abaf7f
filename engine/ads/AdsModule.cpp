// SPDX-License-Identifier: MIT
// Installs the advert SDKs and serves their counters to scenarios.
#include "engine/ads/AdsModule.h"
#include "engine/ads/AdsSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/ScenarioHooks.h"

namespace lh {

void installAds(Engine& engine) {
    auto& ads = engine.addSubsystem<AdsSystem>(engine);
    engine.hooks().adsCounter = [&ads](std::string_view name) -> std::optional<double> {
        if (auto v = ads.mobileAds().counter(name)) return *v;
        if (auto v = ads.net2().counter(name)) return *v;
        return std::nullopt;
    };
}

}  // namespace lh
