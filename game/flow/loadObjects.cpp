// SPDX-License-Identifier: MIT
// The copy is made through the engine, which copies the template's components with their scene
// fields and places it where the template stands.
#include "game/flow/loadObjects.h"

#include "engine/core/Engine.h"

namespace game {

void loadObjects::start() { engine().instantiate(objects.get()); }

}  // namespace game
