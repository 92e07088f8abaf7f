// The control-switch button.
#include "game/world/switchcontrols.h"

namespace game {

bool switchcontrols::flag = false;

void switchcontrols::reflect(lh::TypeBuilder<switchcontrols>& t) { t.field("controls", &switchcontrols::controls); }

}  // namespace game
