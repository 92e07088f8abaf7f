// SPDX-License-Identifier: MIT
// A level never finished shows no record; the store only changes in the gameplay scene, and the
// menu scene is loaded afresh after every level, so reading it as the panel opens is enough.
#include "game/flow/LevelRecords.h"

#include "engine/core/Object.h"
#include "engine/ui/UiText.h"
#include "game/flow/SavedProgress.h"
#include "game/level/RunScore.h"

namespace game {

void LevelRecords::onEnable() {
    const SavedProgress progress(engine());
    for (int i = 0; i < labels.size(); ++i) {
        lh::Object* o = labels.items()[static_cast<size_t>(i)].getIfAlive();
        auto* text = o ? o->getComponent<lh::UiText>() : nullptr;
        if (!text) continue;
        const SavedProgress::Best b = progress.best(i + 1);
        text->text = b.stars > 0 ? RunScore::starText(b.stars) + " " + RunScore::formatTime(b.bestTimeMs / 1000.0f)
                                 : std::string();
    }
}

}  // namespace game
