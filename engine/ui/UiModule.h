// SPDX-License-Identifier: MIT
// Installs the GUI subsystems and the UI components on a new engine; the runtime calls it in frame order.
#pragma once

namespace lh {

class Engine;

void installUi(Engine& engine);

}  // namespace lh
