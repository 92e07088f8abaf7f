// SPDX-License-Identifier: MIT
// A fill image that drains at one full bar per second of game time and stays empty; nothing
// refills it. The level interface uses it for the "get ready" bar that runs out as a level begins.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Refs.h"
#include "engine/data/TypeBuilder.h"
#include "engine/ui/UiImage.h"

namespace game {

class sliderScript : public lh::Component {
public:
    lh::ComponentRef<lh::UiImage> progress;  // drawn in fill mode

    // Named even when the scene leaves it out, so the error line says which field is missing.
    sliderScript() { progress.setLabel("sliderScript.progress"); }

    void update() override;

    static void reflect(lh::TypeBuilder<sliderScript>& t);
};

}  // namespace game
