// SPDX-License-Identifier: MIT
// One cycle lasts 9 seconds of game time; a paused game holds the panel that is showing.
#include "game/ads/AdRotation.h"

namespace game {

lh::Sequence rotateAdverts(lh::ObjectRef ad1, lh::ObjectRef ad2, lh::ObjectRef ad3, int& counter) {
    for (;;) {
        ad2.setActive(false);
        ad3.setActive(false);
        ad1.setActive(true);
        counter = 2;
        co_await lh::seconds(3);
        ad1.setActive(false);
        ad2.setActive(true);
        counter = 3;
        co_await lh::seconds(3);
        ad1.setActive(false);
        ad2.setActive(false);
        ad3.setActive(true);
        co_await lh::seconds(3);
        counter = 1;
    }
}

}  // namespace game
