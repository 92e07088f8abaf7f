// SPDX-License-Identifier: MIT
// The scene-file sections of the scene model: "render" (ambient light, sky, fog) and
// "terrainData" (named height grids with their texture layers).
#pragma once

namespace lh {

class Engine;

void registerSceneSections(Engine& engine);

}  // namespace lh
