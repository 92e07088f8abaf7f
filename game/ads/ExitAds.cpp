// The exit panel's advert rotation.
#include "game/ads/ExitAds.h"

namespace game {

int ExitAds::adCounter = 1;

void ExitAds::reflect(lh::TypeBuilder<ExitAds>& t) {
    t.field("Ad1", &ExitAds::Ad1).field("Ad2", &ExitAds::Ad2).field("Ad3", &ExitAds::Ad3);
}

}  // namespace game
