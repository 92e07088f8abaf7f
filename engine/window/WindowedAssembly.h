// SPDX-License-Identifier: MIT
// The engine assembled for a window: what assembleEngine installs, plus the OpenGL scene renderer in its
// place in the frame. Headless engines get no renderer, as with assembleEngine alone.
#pragma once

namespace lh {

class Engine;

void assembleWindowedEngine(Engine& engine);

}  // namespace lh
