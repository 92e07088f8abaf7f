// Installs the input subsystems and registers their components.
#include "engine/Platform.h"
#include "engine/core/Engine.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/input/DrivingAxes.h"
#include "engine/input/OnScreenControl.h"

namespace lh {

void installInput(Engine& engine) {
    ComponentRegistry& r = engine.registry();
    engine.addSubsystem<DrivingAxes>(engine);
    r.add<OnScreenControl>("OnScreenControl", &OnScreenControl::reflect);
}

}  // namespace lh
