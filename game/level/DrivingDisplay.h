// SPDX-License-Identifier: MIT
// The driving display of the level interface: speed, distance to the finish, time, cargo on
// board and recoveries of the run, one figure per text, refreshed every frame.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Refs.h"
#include "engine/data/TypeBuilder.h"

namespace lh {
class UiText;
}

namespace game {

class LevelRun;

class DrivingDisplay : public lh::Component {
public:
    lh::ComponentRef<LevelRun> run;
    lh::ComponentRef<lh::UiText> speedText, distanceText, timeText, cargoText, recoveriesText;

    void lateUpdate() override;

    static void reflect(lh::TypeBuilder<DrivingDisplay>& t);

private:
    // The figure a text was last written from.
    struct Shown {
        double key = 0;
        bool valid = false;
    };
    static bool changed(Shown& shown, double key);

    std::string scratch_;
    Shown speedShown_, distanceShown_, timeShown_, cargoShown_, recoveriesShown_;
};

}  // namespace game
