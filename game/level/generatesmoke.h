// SPDX-License-Identifier: MIT
// A smoke zone: when the truck drives in, the smoke object shows for 20 seconds of game time.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Refs.h"
#include "engine/data/TypeBuilder.h"

namespace game {

class generatesmoke : public lh::Component {
public:
    lh::ObjectRef smoke;

    void onTriggerEnter(lh::Object& other) override;

    static void reflect(lh::TypeBuilder<generatesmoke>& t);

private:
    lh::Sequence smokeRoutine();
};

}  // namespace game
