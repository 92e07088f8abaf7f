// SPDX-License-Identifier: MIT
// Installs the driving axes on a new engine; the runtime calls it in frame order.
#pragma once

namespace lh {

class Engine;

void installInput(Engine& engine);

}  // namespace lh
