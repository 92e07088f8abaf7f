// SPDX-License-Identifier: MIT
// The start scene waits on scaled time, so it runs only because every road here sets the time
// scale to 1 first.
#include "game/flow/movetomainmenu.h"

#include "engine/core/SceneManager.h"
#include "game/ads/AdManager1.h"

namespace game {

void movetomainmenu::start() { startSequence("goToMainMenu", goToMainMenu()); }

lh::Sequence movetomainmenu::goToMainMenu() {
    co_await lh::seconds(7);
    // The request comes before the load: without a manager the menu is never reached.
    AdManager1::instance->showInterstitial();
    scenes().load(1);
}

}  // namespace game
