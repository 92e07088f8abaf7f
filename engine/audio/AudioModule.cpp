// Installs the audio subsystem and registers its components.
#include "engine/Platform.h"
#include "engine/core/Engine.h"
#include "engine/data/ComponentRegistry.h"

namespace lh {

void installAudio(Engine& engine) {
    [[maybe_unused]] ComponentRegistry& r = engine.registry();
}

}  // namespace lh
