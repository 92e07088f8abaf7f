// SPDX-License-Identifier: MIT
// Back at the window after the game was suspended behind it, a level in play waits behind the
// pause panel instead of driving on at once, so the player can find the keys first. It pauses
// as the pause button does (PlayUI.onPause: an interstitial is asked for, the clock stops, the
// panel shows); a level already stopped (paused, won or lost) is left as it is.
//
//     {"type": "PauseOnReturn", "playUI": "/LevelUI"}
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Refs.h"
#include "engine/data/TypeBuilder.h"
#include "game/flow/PlayUI.h"

namespace game {

class PauseOnReturn : public lh::Component {
public:
    lh::ComponentRef<PlayUI> playUI;

    void start() override;
    void update() override;

    static void reflect(lh::TypeBuilder<PauseOnReturn>& t);

private:
    unsigned seen_ = 0;  // returns from the background already answered
};

}  // namespace game
