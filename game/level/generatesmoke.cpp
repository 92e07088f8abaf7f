// SPDX-License-Identifier: MIT
// Each entry starts its own 20-second routine: a second entry while the smoke shows changes
// nothing at once, and its later hide finds the smoke already gone.
#include "game/level/generatesmoke.h"

#include <string>

#include "engine/core/Object.h"
#include "engine/data/TypeBuilder.h"

namespace game {

void generatesmoke::onTriggerEnter(lh::Object& other) {
    if (other.tag().find("Player") == std::string::npos) return;
    smoke.setActive(true);
    startSequence("smokeRoutine", smokeRoutine());
}

lh::Sequence generatesmoke::smokeRoutine() {
    co_await lh::seconds(20);
    smoke.setActive(false);
}

void generatesmoke::reflect(lh::TypeBuilder<generatesmoke>& t) { t.field("smoke", &generatesmoke::smoke); }

}  // namespace game
