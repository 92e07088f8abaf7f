// SPDX-License-Identifier: MIT
// The platform with a window: what installPlatform installs, plus the OpenGL scene renderer in its
// place in the frame. Headless engines get no renderer, as with installPlatform alone.
#pragma once

namespace lh {

class Engine;

void installWindowedPlatform(Engine& engine);

}  // namespace lh
