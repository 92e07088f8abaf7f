// Installs the engine's subsystems and registers the engine's own components (physics bodies,
// renderers, UI, terrain…) on a new engine, headless or windowed.
#pragma once

namespace lh {

class Engine;

void installPlatform(Engine& engine);

// One per engine folder that has components or subsystems, each in its own Module file.
void installAds(Engine& engine);
void installRender(Engine& engine);
void installPhysics(Engine& engine);
void installUi(Engine& engine);
void installInput(Engine& engine);
void installAudio(Engine& engine);
void installServices(Engine& engine);

}  // namespace lh
