// Registers the components of the game's level subsystem.
#include "engine/core/Engine.h"
#include "engine/data/ComponentRegistry.h"
#include "game/Game.h"

namespace game {

void registerLevel(lh::Engine& engine) {
    [[maybe_unused]] lh::ComponentRegistry& r = engine.registry();
}

}  // namespace game
