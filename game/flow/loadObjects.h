// SPDX-License-Identifier: MIT
// Places one copy of a template object in the scene when its object starts, at the template's
// own position and rotation; the copy is left to itself.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Refs.h"
#include "engine/data/TypeBuilder.h"

namespace game {

class loadObjects : public lh::Component {
public:
    lh::ObjectRef objects;

    void start() override;

    static void reflect(lh::TypeBuilder<loadObjects>& t) { t.field("objects", &loadObjects::objects); }
};

}  // namespace game
