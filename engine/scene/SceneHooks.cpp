// SPDX-License-Identifier: MIT
// The scene model's answers to the scenario runner's render-state expressions.
#include "engine/scene/SceneHooks.h"

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/ScenarioHooks.h"
#include "engine/scene/Light.h"
#include "engine/scene/Material.h"
#include "engine/scene/MeshRenderer.h"
#include "engine/scene/RenderSettings.h"
#include "engine/scene/Terrain.h"

namespace lh {

// Fills the engine's ScenarioHooks with lambdas that read render state from a scene, an object's
// components or an asset at the moment they are called. They capture nothing, so they depend on no
// state of their own. The mesh and terrain reads tell two cases apart: no value when the object
// lacks the component, an empty string when the component is there but its material or data is
// not.
void installSceneHooks(Engine& engine) {
    ScenarioHooks& h = engine.hooks();
    h.ambient = [](const Scene& s) { return renderSettings(s).ambientIntensity; };
    h.skyName = [](const Scene& s) {
        const auto& sky = renderSettings(s).skybox;
        return sky ? sky->name() : std::string();
    };
    h.lightIntensity = [](Object& o) -> std::optional<float> {
        auto* l = o.getComponent<Light>();
        if (!l) return std::nullopt;
        return l->intensity;
    };
    h.meshMaterialName = [](Object& o) -> std::optional<std::string> {
        auto* m = o.getComponent<MeshRenderer>();
        if (!m) return std::nullopt;
        return m->material ? m->material->name() : std::string();
    };
    h.terrainLayerNames = [](Object& o) -> std::optional<std::string> {
        auto* t = o.getComponent<Terrain>();
        if (!t) return std::nullopt;
        std::string out;
        if (!t->data) return out;
        // The comma is added once `out` holds text: layers textured grass, untextured, dirt give
        // "grass,,dirt", the gap standing for the layer with no texture.
        for (auto& l : t->data->layers) out += (out.empty() ? "" : ",") + (l.texture ? l.texture->name : std::string());
        return out;
    };
    h.materialName = [](const Material& m) { return m.name(); };
    h.textureName = [](const Texture& t) { return t.name; };
    h.mainTextureName = [](const Material& m) {
        auto tex = m.mainTexture();
        return tex ? tex->name : std::string();
    };
}

}  // namespace lh
