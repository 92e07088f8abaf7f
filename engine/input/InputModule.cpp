// Installs the input subsystem and registers its components.
#include "engine/Platform.h"
#include "engine/core/Engine.h"
#include "engine/data/ComponentRegistry.h"

namespace lh {

void installInput(Engine& engine) {
    [[maybe_unused]] ComponentRegistry& r = engine.registry();
}

}  // namespace lh
