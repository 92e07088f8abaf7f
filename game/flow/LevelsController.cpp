// SPDX-License-Identifier: MIT
// The level-selection screen. The lock display only ever hides overlays and reads the store afresh
// every frame, so a level unlocked while the screen is open shows in the next frame.
#include "game/flow/LevelsController.h"

#include <string>

#include "engine/core/Audio.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/data/TypeBuilder.h"
#include "engine/store/Prefs.h"
#include "game/ads/AdManager1.h"

namespace game {

namespace {

// Which overlay each unlock key hides. Entry 11 belongs to no key: level 13's overlay is entry 12,
// so whatever the scene places at entry 11 stays as it is.
struct LockEntry {
    const char* key;
    int entry;
};
constexpr LockEntry kLockEntries[] = {
    {"Level2", 0}, {"Level3", 1},  {"Level4", 2},  {"Level5", 3},   {"Level6", 4},   {"Level7", 5},   {"Level8", 6},
    {"Level9", 7}, {"Level10", 8}, {"Level11", 9}, {"Level12", 10}, {"Level13", 12}, {"Level14", 13}, {"Level15", 14},
};

}  // namespace

int LevelsController::LevelNo = 0;

void LevelsController::start() {
    time().setScale(1);
    engine().audio().setVolume(1);
}

void LevelsController::update() {
    for (const LockEntry& l : kLockEntries)
        if (prefs().getInt(l.key, 0) == 1) locks[l.entry]->setActive(false);
}

void LevelsController::startLevel(int level) {
    // Stored before the sequence starts, so the gameplay scene finds it whichever tap loads it.
    LevelNo = level;
    startSequence("mainMenu", mainMenu());
}

void LevelsController::startUnlockedLevel(int level) {
    if (prefs().getInt("Level" + std::to_string(level), 0) == 1) startLevel(level);
}

lh::Sequence LevelsController::mainMenu() {
    LoadingPanel->setActive(true);
    AdManager1::instance->showInterstitial();
    co_await lh::seconds(5);
    scenes().load(2);
}

void LevelsController::On1() { startLevel(1); }
void LevelsController::On2() { startUnlockedLevel(2); }
void LevelsController::On3() { startUnlockedLevel(3); }
void LevelsController::On4() { startUnlockedLevel(4); }
void LevelsController::On5() { startUnlockedLevel(5); }
void LevelsController::On6() { startUnlockedLevel(6); }
void LevelsController::On7() { startUnlockedLevel(7); }
void LevelsController::On8() { startUnlockedLevel(8); }
void LevelsController::On9() { startUnlockedLevel(9); }
void LevelsController::On10() { startUnlockedLevel(10); }
void LevelsController::On12() { startLevel(12); }
void LevelsController::On13() { startLevel(13); }
void LevelsController::On14() { startLevel(14); }
void LevelsController::On15() { startLevel(15); }

void LevelsController::reflect(lh::TypeBuilder<LevelsController>& t) {
    t.field("LoadingPanel", &LevelsController::LoadingPanel)
        .field("locks", &LevelsController::locks)
        .op("On1", &LevelsController::On1)
        .op("On2", &LevelsController::On2)
        .op("On3", &LevelsController::On3)
        .op("On4", &LevelsController::On4)
        .op("On5", &LevelsController::On5)
        .op("On6", &LevelsController::On6)
        .op("On7", &LevelsController::On7)
        .op("On8", &LevelsController::On8)
        .op("On9", &LevelsController::On9)
        .op("On10", &LevelsController::On10)
        .op("On12", &LevelsController::On12)
        .op("On13", &LevelsController::On13)
        .op("On14", &LevelsController::On14)
        .op("On15", &LevelsController::On15);
}

}  // namespace game
