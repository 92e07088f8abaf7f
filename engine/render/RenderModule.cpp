// Installs the render subsystem (only with a window: headless runs stay free of GL) and
// registers the render components.
#include "engine/Platform.h"
#include "engine/core/Engine.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/ChaseCamera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/Terrain.h"

namespace lh {

void installRender(Engine& engine) {
    ComponentRegistry& r = engine.registry();
    if (!engine.headless()) engine.addSubsystem<SceneRenderer>(engine);
    r.add<Light>("Light", &Light::reflect);
    r.add<MeshRenderer>("MeshRenderer", &MeshRenderer::reflect);
    r.add<Camera>("Camera", &Camera::reflect);
    r.add<ChaseCamera>("ChaseCamera", &ChaseCamera::reflect);
    r.add<ParticleEffect>("ParticleEffect", &ParticleEffect::reflect);
    r.add<Terrain>("Terrain", &Terrain::reflect);
}

}  // namespace lh
