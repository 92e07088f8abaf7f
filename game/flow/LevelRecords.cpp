// SPDX-License-Identifier: MIT
// A level never finished shows no record; the store only changes in the gameplay scene, and the
// menu scene is loaded afresh after every level, so reading it as the panel opens is enough.
#include "game/flow/LevelRecords.h"

#include "engine/core/Object.h"
#include "engine/ui/UiText.h"
#include "game/level/LevelRecord.h"

namespace game {

void LevelRecords::onEnable() {
    for (int i = 0; i < labels.size(); ++i) {
        lh::Object* o = labels.items()[static_cast<size_t>(i)].getIfAlive();
        auto* text = o ? o->getComponent<lh::UiText>() : nullptr;
        if (!text) continue;
        const LevelRecord r = LevelRecord::load(prefs(), i + 1);
        text->text = r.stars > 0
                         ? LevelRecord::starText(r.stars) + " " + LevelRecord::formatTime(r.bestTimeMs / 1000.0f)
                         : std::string();
    }
}

}  // namespace game
