// SPDX-License-Identifier: MIT
// Registers the advertising and sharing components.
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "game/Game.h"
#include "game/ads/AdManager1.h"
#include "game/ads/ExitAds.h"
#include "game/ads/Interstitial.h"
#include "game/ads/Share.h"

namespace game {

// Makes the advert and sharing components known to the engine by name, each with its own reflect
// function, and adds the one reset they need.
void registerAds(lh::Engine& engine) {
    lh::ComponentRegistry& r = engine.registry();
    r.add<AdManager1>("AdManager1", &AdManager1::reflect);
    r.add<ExitAds>("ExitAds", &ExitAds::reflect);
    r.add<Interstitial>("Interstitial", &Interstitial::reflect);
    r.add<Share>("Share", &Share::reflect);
    // Without this, a relaunch would still see the previous launch's statics.
    engine.launchValueResets.push_back(&AdManager1::resetStatics);
}

}  // namespace game
