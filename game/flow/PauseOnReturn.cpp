// SPDX-License-Identifier: MIT
// Pausing a running level when the window comes back from the background.
#include "game/flow/PauseOnReturn.h"

#include "engine/core/Engine.h"

namespace game {

void PauseOnReturn::start() { seen_ = engine().backFromBackgroundCount(); }

void PauseOnReturn::update() {
    const unsigned now = engine().backFromBackgroundCount();
    if (now == seen_) return;
    seen_ = now;
    // A stopped clock is a level already paused, or finished behind its result panel.
    if (time().scale() == 0) return;
    playUI->onPause();
}

void PauseOnReturn::reflect(lh::TypeBuilder<PauseOnReturn>& t) { t.field("playUI", &PauseOnReturn::playUI); }

}  // namespace game
