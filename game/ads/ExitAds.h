// SPDX-License-Identifier: MIT
// The rotating house adverts of the exit panel: restarted from the first panel each time the
// object is enabled.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Refs.h"
#include "engine/data/TypeBuilder.h"

namespace game {

class ExitAds : public lh::Component {
public:
    static int adCounter;

    lh::ObjectRef Ad1, Ad2, Ad3;

    void onEnable() override;

    static void reflect(lh::TypeBuilder<ExitAds>& t);

private:
    lh::Sequence adCounterr();
};

}  // namespace game
