// SPDX-License-Identifier: MIT
// Scene-wide rendering settings: ambient intensity, the sky material and fog.
#pragma once

#include <memory>

#include "engine/core/Scene.h"
#include "engine/scene/Material.h"

namespace lh {

struct RenderSettings {
    float ambientIntensity = 1.0f;
    std::shared_ptr<Material> skybox;
    bool fog = false;
    Color fogColor{0.7f, 0.75f, 0.8f, 1};
    float fogDensity = 0.004f;
};

// The render settings of a scene (its "render" section).
inline RenderSettings& renderSettings(const Scene& scene) { return scene.extension<RenderSettings>(); }

}  // namespace lh
