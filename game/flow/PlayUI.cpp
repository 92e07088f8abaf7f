// SPDX-License-Identifier: MIT
// The in-level menu. Every way out but Restart sets the clock running first: the start scene and
// the menu wait on scaled time. Restart leaves it to the reloaded level's set-up.
#include "game/flow/PlayUI.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/data/TypeBuilder.h"
#include "game/ads/AdManager1.h"

namespace game {

int PlayUI::levelselectionOn = 0;

void PlayUI::onPause() {
    AdManager1::instance->showInterstitial();
    time().setScale(0);
    pausePanel->setActive(true);
}

void PlayUI::onResume() {
    pausePanel->setActive(false);
    time().setScale(1);
}

void PlayUI::onHome() {
    time().setScale(1);
    scenes().load(0);
}

void PlayUI::onNext() {
    time().setScale(1);
    levelselectionOn = 1;
    scenes().load(1);
}

void PlayUI::onRestart() { scenes().load(scenes().activeIndex()); }

void PlayUI::reflect(lh::TypeBuilder<PlayUI>& t) {
    t.field("pausePanel", &PlayUI::pausePanel)
        .op("onPause", &PlayUI::onPause)
        .op("onResume", &PlayUI::onResume)
        .op("onHome", &PlayUI::onHome)
        .op("onNext", &PlayUI::onNext)
        .op("onRestart", &PlayUI::onRestart);
}

}  // namespace game
