// SPDX-License-Identifier: MIT
// Installs the sound device (windowed runs only) on a new engine; the runtime calls it in frame order.
#pragma once

namespace lh {

class Engine;

void installAudio(Engine& engine);

}  // namespace lh
