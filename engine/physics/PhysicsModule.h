// SPDX-License-Identifier: MIT
// Installs the physics world and its components on a new engine; the runtime calls it in frame order.
#pragma once

namespace lh {

class Engine;

void installPhysics(Engine& engine);

}  // namespace lh
