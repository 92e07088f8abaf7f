// SPDX-License-Identifier: MIT
// Installs the input subsystems and registers their components.
#include "engine/input/InputModule.h"
#include "engine/core/Engine.h"
#include "engine/input/DrivingAxes.h"

namespace lh {

void installInput(Engine& engine) { engine.addSubsystem<DrivingAxes>(engine); }

}  // namespace lh
