// SPDX-License-Identifier: MIT
// Serves the scenario runner's reads of render state (ambient light, sky, lights, mesh materials,
// terrain layers, material and texture names), so the runner needs none of the scene model's types.
#pragma once

namespace lh {

class Engine;

void installSceneHooks(Engine& engine);

}  // namespace lh
