// Installs the physics subsystem and registers its components.
#include "engine/Platform.h"
#include "engine/core/Engine.h"
#include "engine/data/ComponentRegistry.h"

namespace lh {

void installPhysics(Engine& engine) {
    [[maybe_unused]] ComponentRegistry& r = engine.registry();
}

}  // namespace lh
