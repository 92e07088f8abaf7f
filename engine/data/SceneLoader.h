// SPDX-License-Identifier: MIT
// Reads a scene file (assets/scenes/*.json) into a new, not yet live Scene: objects, their
// transforms and components with every field checked against the registry. Any error fails the
// whole load with one message naming the file, the object and the field.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace lh {

class Engine;
class Scene;

struct SceneLoadResult {
    std::unique_ptr<Scene> scene;
    std::string error;  // empty on success
};

SceneLoadResult loadSceneFile(Engine& engine, const std::filesystem::path& file, int buildIndex);
// The same from JSON text (tests); `fileLabel` names it in errors.
SceneLoadResult loadSceneText(Engine& engine, const std::string& text, const std::string& fileLabel, int buildIndex);
// Makes the engine's scene manager read build-list scenes with loadSceneFile.
void installSceneFiles(Engine& engine);

}  // namespace lh
