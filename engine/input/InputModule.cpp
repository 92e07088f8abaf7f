// Installs the input subsystems and registers their components.
#include "engine/Platform.h"
#include "engine/core/Engine.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/input/DrivingAxes.h"

namespace lh {

void installInput(Engine& engine) {
    [[maybe_unused]] ComponentRegistry& r = engine.registry();
    engine.addSubsystem<DrivingAxes>(engine);
}

}  // namespace lh
