// SPDX-License-Identifier: MIT
// The assembly of a running engine: the settings, prefs and assets put into the engine's
// slots, the build list read, and every subsystem installed in frame order with the wiring between
// them (the sound listener, the advert that blocks the UI and the banner it lays out around).
// Each subsystem fills in its own scenario hooks as it is installed. Headless runs, tests and
// the scenario runner use this as it stands; the window layer passes the renderer in
// (assembleWindowedEngine).
#pragma once

#include <filesystem>
#include <functional>

namespace lh {

class Engine;

// Adds the renderer in its place in the frame (after physics, before the UI draws over it).
using RendererInstaller = std::function<void(Engine&)>;

void assembleEngine(Engine& engine, const RendererInstaller& addRenderer = {});

// The game's assets folder: $LONGHAUL_ASSETS, else ../share/longhaul beside the installed binary
// in `programFolder` (the platform's executableFolder(); empty: not looked for), else next to the
// sources in a build tree.
std::filesystem::path defaultAssetsDir(const std::filesystem::path& programFolder = {});

}  // namespace lh
