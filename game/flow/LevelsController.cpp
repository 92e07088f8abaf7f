// The level-selection screen.
#include "game/flow/LevelsController.h"

namespace game {

int LevelsController::LevelNo = 0;

void LevelsController::reflect(lh::TypeBuilder<LevelsController>& t) {
    t.field("LoadingPanel", &LevelsController::LoadingPanel).field("locks", &LevelsController::locks);
}

}  // namespace game
