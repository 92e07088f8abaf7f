// The level-selection screen: keeps the lock overlays in step with the saved unlock keys and turns
// a tap on an open level into a level start (loading panel, interstitial, gameplay scene 5 s later).
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Refs.h"
#include "engine/data/TypeBuilder.h"

namespace game {

class LevelsController : public lh::Component {
public:
    static int LevelNo;  // the level picked; read by the gameplay scene

    lh::ObjectRef LoadingPanel;
    lh::ObjectList locks;

    static void reflect(lh::TypeBuilder<LevelsController>& t);
};

}  // namespace game
