// SPDX-License-Identifier: MIT
// The one-line brief of the level being played ("Push the wreck into the garage"): shown across
// the top of the screen as the level starts, and kept in the pause panel. The lines come from the
// level data, one per level number.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Refs.h"
#include "engine/data/TypeBuilder.h"

namespace game {

class LevelBrief : public lh::Component {
public:
    std::vector<std::string> briefs;  // the brief of level N at index N - 1; "" for none
    lh::ObjectRef banner;             // a UI object with a text, shown for `showSeconds`
    lh::ObjectRef pauseLine;          // a UI text in the pause panel
    float showSeconds = 6;

    void start() override;

    // The brief of a level, "" when it has none.
    std::string briefOf(int level) const;

    static void reflect(lh::TypeBuilder<LevelBrief>& t);

private:
    lh::Sequence hideBanner();
};

}  // namespace game
