// SPDX-License-Identifier: MIT
// The exit panel's advert rotation: the panel opening again starts a fresh cycle, so the player
// always sees the first advert first.
#include "game/ads/ExitAds.h"

#include "engine/data/TypeBuilder.h"
#include "game/ads/AdRotation.h"

namespace game {

int ExitAds::adCounter = 1;

void ExitAds::onEnable() {
    adCounter = 1;
    startSequence("adCounterr", adCounterr());
}

lh::Sequence ExitAds::adCounterr() { return rotateAdverts(Ad1, Ad2, Ad3, adCounter); }

void ExitAds::reflect(lh::TypeBuilder<ExitAds>& t) {
    t.field("Ad1", &ExitAds::Ad1).field("Ad2", &ExitAds::Ad2).field("Ad3", &ExitAds::Ad3);
}

}  // namespace game
