// SPDX-License-Identifier: MIT
// Registers the scene model's components and serves the scenario runner's render reads. The
// renderer that draws them belongs to the window (engine/gl, engine/window), so headless runs stay
// free of GL.
#include "engine/scene/SceneModule.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/scene/AssetFields.h"
#include "engine/scene/Camera.h"
#include "engine/scene/ChaseCamera.h"
#include "engine/scene/GroundPatch.h"
#include "engine/scene/Light.h"
#include "engine/scene/MeshRenderer.h"
#include "engine/scene/ParticleEffect.h"
#include "engine/scene/RoadSurface.h"
#include "engine/scene/SceneHooks.h"
#include "engine/scene/SceneSections.h"
#include "engine/scene/Terrain.h"
#include "engine/scene/TyreMarks.h"

namespace lh {

void installScene(Engine& engine) {
    ComponentRegistry& r = engine.registry();
    r.add<Light>("Light", &Light::reflect);
    r.add<MeshRenderer>("MeshRenderer", &MeshRenderer::reflect);
    r.add<Camera>("Camera", &Camera::reflect);
    r.add<ChaseCamera>("ChaseCamera", &ChaseCamera::reflect);
    r.add<ParticleEffect>("ParticleEffect", &ParticleEffect::reflect);
    r.add<TyreMarks>("TyreMarks", &TyreMarks::reflect);
    r.add<Terrain>("Terrain", &Terrain::reflect);
    r.add<GroundPatch>("GroundPatch", &GroundPatch::reflect);
    r.add<RoadSurface>("RoadSurface", &RoadSurface::reflect);
    registerSceneSections(engine);
    installSceneHooks(engine);
}

}  // namespace lh
