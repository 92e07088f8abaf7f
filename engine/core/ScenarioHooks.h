// SPDX-License-Identifier: MIT
// What the scenario runner asks of subsystems that live outside the core: each subsystem fills in
// the hooks it serves when it is installed. An empty hook makes the expression or command that
// needs it fail with "not available yet".
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Math.h"

namespace lh {

class Engine;
class Material;
class Object;
class Scene;
struct Texture;

struct ScenarioHooks {
    // UI: the fill amount of the image on an object; pressing the button on an object (returns an
    // error text when it cannot be pressed).
    std::function<std::optional<float>(Object&)> fill;
    std::function<std::optional<std::string>(Object&)> click;
    // Physics: the world-space box around the colliders on an object and its children (for
    // `drop`), and the hook that zeroes the velocities of the object's bodies after `place`/`drop`.
    struct Bounds {
        Vec3 min, max;
    };
    std::function<std::optional<Bounds>(Object&)> colliderBounds;
    std::function<void(Object&)> zeroVelocities;
    // Advertising: a counter by name ("interstitial.loads", "net2.failures"…).
    std::function<std::optional<double>(std::string_view)> adsCounter;
    // Sharing: "sent" as a number, "subject"/"text" of the last one sent.
    std::function<std::optional<std::string>(std::string_view)> share;
    // Render state, from the scene model: a scene's ambient intensity and the name of its sky
    // material ("" without one); on an object, the intensity of its light, the material name of its
    // mesh renderer ("" when unset) and its terrain's texture layers by name, joined by commas
    // (nothing when the object has no such component); the names of the materials and textures
    // that reference fields point at, and the name of a material's main texture ("" when unset).
    std::function<float(const Scene&)> ambient;
    std::function<std::string(const Scene&)> skyName;
    std::function<std::optional<float>(Object&)> lightIntensity;
    std::function<std::optional<std::string>(Object&)> meshMaterialName;
    std::function<std::optional<std::string>(Object&)> terrainLayerNames;
    std::function<std::string(const Material&)> materialName;
    std::function<std::string(const Texture&)> textureName;
    std::function<std::string(const Material&)> mainTextureName;
};

}  // namespace lh
