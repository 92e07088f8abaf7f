// SPDX-License-Identifier: MIT
// Installs the phone services (share bridge, clipboard, links) on a new engine; the runtime calls it in frame order.
#pragma once

namespace lh {

class Engine;

void installServices(Engine& engine);

}  // namespace lh
