// Registers the components of the game's world subsystem.
#include "engine/core/Engine.h"
#include "engine/data/ComponentRegistry.h"
#include "game/Game.h"
#include "game/world/switchcontrols.h"

namespace game {

void registerWorld(lh::Engine& engine) {
    lh::ComponentRegistry& r = engine.registry();
    r.add<switchcontrols>("switchcontrols", &switchcontrols::reflect);
}

}  // namespace game
