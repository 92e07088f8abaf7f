// SPDX-License-Identifier: MIT
// The start scene's pass to the menu: 7 seconds, one interstitial request, then the menu scene.
#pragma once

#include "engine/core/Component.h"
#include "engine/data/TypeBuilder.h"

namespace game {

class movetomainmenu : public lh::Component {
public:
    void start() override;
    static void reflect(lh::TypeBuilder<movetomainmenu>&) {}

private:
    lh::Sequence goToMainMenu();
};

}  // namespace game
