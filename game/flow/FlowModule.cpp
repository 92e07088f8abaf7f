// SPDX-License-Identifier: MIT
// Registers the game-flow components and the carry-over values with their launch values.
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "game/Game.h"
#include "game/ads/ExitAds.h"
#include "game/flow/LevelRecords.h"
#include "game/flow/Levels.h"
#include "game/flow/LevelsController.h"
#include "game/flow/MainUI.h"
#include "game/flow/PauseOnReturn.h"
#include "game/flow/PlayUI.h"
#include "game/flow/SavedProgress.h"
#include "game/flow/loadObjects.h"
#include "game/flow/movetomainmenu.h"
#include "game/world/switchcontrols.h"

namespace game {

void registerFlow(lh::Engine& engine) {
    lh::ComponentRegistry& r = engine.registry();
    r.add<Levels>("Levels", &Levels::reflect);
    r.add<movetomainmenu>("movetomainmenu", &movetomainmenu::reflect);
    r.add<MainUI>("MainUI", &MainUI::reflect);
    r.add<LevelsController>("LevelsController", &LevelsController::reflect);
    r.add<PlayUI>("PlayUI", &PlayUI::reflect);
    r.add<PauseOnReturn>("PauseOnReturn", &PauseOnReturn::reflect);
    r.add<loadObjects>("loadObjects", &loadObjects::reflect);
    r.add<LevelRecords>("LevelRecords", &LevelRecords::reflect);

    // The values that pass between scenes and are lost when the process ends.
    r.staticValue("LevelsController.LevelNo", &LevelsController::LevelNo, 0);
    r.staticValue("PlayUI.levelselectionOn", &PlayUI::levelselectionOn, 0);
    r.staticValue("MainUI.adCounter", &MainUI::adCounter, 1);
    r.staticValue("ExitAds.adCounter", &ExitAds::adCounter, 1);
    r.staticValue("switchcontrols.flag", &switchcontrols::flag, false);
    engine.launchValueResets.push_back(&Levels::forgetInstance);

    // A finish stopped halfway by the last run is completed (or undone) before anything reads it.
    SavedProgress(engine).settleInterruptedFinishes();
}

}  // namespace game
