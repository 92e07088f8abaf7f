// SPDX-License-Identifier: MIT
// Level selection's record of each level: the stars earned and the best time, shown beside its
// lock from the store as the panel opens.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Refs.h"
#include "engine/data/TypeBuilder.h"

namespace game {

class LevelRecords : public lh::Component {
public:
    lh::ObjectList labels;  // one text per level, level 1 first; an empty entry is skipped

    void onEnable() override;

    static void reflect(lh::TypeBuilder<LevelRecords>& t) { t.field("labels", &LevelRecords::labels); }
};

}  // namespace game
