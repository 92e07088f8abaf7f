// SPDX-License-Identifier: MIT
// The one-line brief of the level being played ("Push the wreck into the garage"): shown across
// the top of the screen as the level starts, and kept in the pause panel. The lines come from the
// level catalogue.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Refs.h"
#include "engine/data/TypeBuilder.h"

namespace game {

class LevelBrief : public lh::Component {
public:
    lh::ObjectRef banner;     // a UI object with a text, shown for `showSeconds`
    lh::ObjectRef pauseLine;  // a UI text in the pause panel
    float showSeconds = 6;

    void start() override;

    static void reflect(lh::TypeBuilder<LevelBrief>& t);

private:
    lh::Sequence hideBanner();
};

}  // namespace game
