// Scene-wide rendering settings: ambient intensity, the sky material and fog.
#pragma once

#include <memory>

#include "engine/render/Material.h"

namespace lh {

struct RenderSettings {
    float ambientIntensity = 1.0f;
    std::shared_ptr<Material> skybox;
    bool fog = false;
    Color fogColor{0.7f, 0.75f, 0.8f, 1};
    float fogDensity = 0.004f;
};

}  // namespace lh
