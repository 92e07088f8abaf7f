// SPDX-License-Identifier: MIT
// The draining fill: scaled frame time, so a paused game holds the bar where it is.
#include "game/world/sliderScript.h"

#include "engine/core/Time.h"
#include "engine/data/TypeBuilder.h"

namespace game {

void sliderScript::reflect(lh::TypeBuilder<sliderScript>& t) { t.field("progress", &sliderScript::progress); }

// The image keeps its amount within 0..1, so the bar stops at empty.
void sliderScript::update() { progress->setFillAmount(progress->fillAmount() - time().deltaTime()); }

}  // namespace game
