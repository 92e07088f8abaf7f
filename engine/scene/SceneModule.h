// SPDX-License-Identifier: MIT
// Installs the scene model's components (camera, light, meshes, particles, terrain) on a new engine; the runtime calls
// it in frame order.
#pragma once

namespace lh {

class Engine;

void installScene(Engine& engine);

}  // namespace lh
