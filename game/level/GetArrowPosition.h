// SPDX-License-Identifier: MIT
// Shows the guidance arrow of the chosen level as the scene starts. Levels 12 to 15 reuse the
// arrows of levels 2, 4, 6 and 8.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Refs.h"
#include "engine/data/TypeBuilder.h"

namespace game {

class GetArrowPosition : public lh::Component {
public:
    lh::ObjectRef arrowlvl1, arrowlvl2, arrowlvl3, arrowlvl4, arrowlvl5, arrowlvl6, arrowlvl7, arrowlvl8;
    lh::ObjectRef arrowlvl9, arrowlvl10, arrowlvl11, arrowlvl12, arrowlvl13, arrowlvl14, arrowlvl15;

    void start() override;

    static void reflect(lh::TypeBuilder<GetArrowPosition>& t);
};

}  // namespace game
