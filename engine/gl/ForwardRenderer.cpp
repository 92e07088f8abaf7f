// SPDX-License-Identifier: MIT
// The frame: passes, resource tables and the mesh shader.
#include "engine/gl/ForwardRenderer.h"

#include <algorithm>  // max
#include <cmath>      // sqrt

namespace lh::gfx {
namespace {

// Turns a scene list into one frame of GL calls. Meshes and textures live in slot tables and are
// reached by integer handles; a handle whose slot was freed or reused is found out by its
// generation, so drawing falls back or skips instead of using another resource. A frame first
// derives its matrices, frustum planes and lighting, which later steps read from members, then
// runs shadows, opaque meshes, terrain, sky, tyre marks, see-through meshes and particles. That
// order matters because depth testing and blending depend on what is already drawn. Initialisation
// must succeed before a frame draws anything.
const char* kMeshVertex = R"GLSL(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColour;
uniform mat4 uViewProj;
uniform mat4 uWorld;
uniform mat3 uNormalMat;
uniform vec4 uUvTransform;  // scale xy, offset zw
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColour;
void main() {
    vec4 w = uWorld * vec4(aPos, 1.0);
    vWorld = w.xyz;
    vNormal = uNormalMat * aNormal;
    vUv = aUv * uUvTransform.xy + uUvTransform.zw;
    vColour = aColour;
    gl_Position = uViewProj * w;
}
)GLSL";

// The names not declared here, such as litGlossy, uLampPos and uCameraPos, must come from the
// lighting source put before this body. In retroLight a lamp of range 10 reaches 30, and at
// distance 15 keeps 1 - 225/900 = 0.75 of its light. A cosine is never below -1, so a uLampDir w
// of -1.5 or less marks a lamp without a cone. For water of alpha 0.6, looking straight down keeps
// 0.6, while a facing of 0.25 gives 0.9.
const char* kMeshFragmentBody = R"GLSL(
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColour;
out vec4 fragColour;
uniform sampler2D uMainTex;
uniform vec4 uColour;
uniform float uEmissive;
uniform float uGloss;
uniform float uWater;  // 1: an open water surface
uniform float uTime;
uniform float uRetro;  // retroreflective: a lamp beside the eye lights it as if it faced the lamp
// What a reflector sends back towards the eye: the lamps' light wherever their cones (a little
// widened) reach it, three times as far as they light the road.
vec3 retroLight(vec3 worldPos) {
    vec3 sum = vec3(0.0);
    for (int i = 0; i < uLampCount; ++i) {
        vec3 d = uLampPos[i].xyz - worldPos;
        float range = uLampPos[i].w * 3.0;
        float dist2 = dot(d, d);
        if (dist2 >= range * range) continue;
        vec3 l = d * inversesqrt(max(dist2, 1e-8));
        float cone = 1.0;
        if (uLampDir[i].w > -1.5) cone = smoothstep(uLampDir[i].w - 0.15, uLampRgb[i].w, dot(-l, uLampDir[i].xyz));
        sum += uLampRgb[i].rgb * (cone * (1.0 - dist2 / (range * range)));
    }
    return sum;
}
void main() {
    vec4 albedo = texture(uMainTex, vUv) * vColour * uColour;
    vec3 n = vNormal;
    float alpha = albedo.a;
    if (uWater > 0.5) {
        // Two sets of ripples crossing, drifting over the surface; the sky shows more in the water
        // the flatter it is seen, and the water hides more of what is under it.
        vec2 p = vWorld.xz;
        float t = uTime;
        vec2 slope = vec2(cos(p.x * 0.9 + p.y * 0.4 + t * 1.6), cos(p.y * 1.3 - p.x * 0.3 + t * 1.1)) * 0.08 +
                     vec2(cos(p.y * 3.1 + t * 2.7), cos(p.x * 2.6 - t * 2.3)) * 0.03;
        n = normalize(normalize(vNormal) + vec3(slope.x, 0.0, slope.y));
        float facing = abs(dot(normalize(uCameraPos - vWorld), normalize(vNormal)));
        alpha = mix(1.0, alpha, facing);
    }
    vec3 c = litGlossy(albedo.rgb, n, vWorld, uEmissive, uGloss);
    if (uRetro > 0.0 && uLampCount > 0)
        c = min(c + albedo.rgb * retroLight(vWorld) * (uRetro * 4.0), vec3(1.0));
    fragColour = vec4(c, alpha);
}
)GLSL";

// A handle holds the slot index plus one in its low 20 bits and the slot's generation in the 12
// above. The first slot at generation 1 gives 0x100001. Low bits of 0 never name a slot, so 0 can
// mean "no resource".
constexpr std::uint32_t kIndexBits = 20;
constexpr std::uint32_t kIndexMask = (1u << kIndexBits) - 1;

// The longest of the three axis columns of the world matrix, used to scale a bounding radius. With
// scales 1, 2 and 3 it returns 3, so a sphere of radius 2 is tested as one of radius 6. Squared
// lengths are compared so that one square root is enough.
float maxScale(const Mat4& m) {
    float best = 0;
    for (int c = 0; c < 3; ++c) {
        const std::size_t col = static_cast<std::size_t>(c) * 4;
        const float x = m.m[col], y = m.m[col + 1], z = m.m[col + 2];
        best = std::max(best, x * x + y * y + z * z);
    }
    return std::sqrt(best);
}

}  // namespace

ForwardRenderer::~ForwardRenderer() { shutdown(); }

GlslProgram ForwardRenderer::meshProgram() {
    return {"mesh", {}, {kMeshVertex}, {LitShading::glsl(), kMeshFragmentBody}};
}

// Starts from shutdown(), so it may be called again, but handles from before are then void: the
// tables restart empty at generation 1 and could hand out the same numbers for other resources.
bool ForwardRenderer::init(const GlContextSpec& gl, std::string& error, int shadowMapSize) {
    shutdown();
    if (!meshShader_.build(meshProgram(), gl, error)) return false;
    meshShader_.use();
    meshLit_.locate(meshShader_);
    // Unit 0 is the one drawMesh() binds the instance's texture to; the two must agree.
    meshShader_.bindSampler("uMainTex", 0);
    viewProj_ = meshShader_.uniform("uViewProj");
    world_ = meshShader_.uniform("uWorld");
    normalMat_ = meshShader_.uniform("uNormalMat");
    colour_ = meshShader_.uniform("uColour");
    uvTransform_ = meshShader_.uniform("uUvTransform");
    emissive_ = meshShader_.uniform("uEmissive");
    gloss_ = meshShader_.uniform("uGloss");
    water_ = meshShader_.uniform("uWater");
    time_ = meshShader_.uniform("uTime");
    retro_ = meshShader_.uniform("uRetro");
    // glGetString can return null; the name is then empty and the driver counts as hardware. The
    // result decides the default shadow map size, the terrain detail and the anisotropy limit.
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    const std::string renderer = name ? name : "";
    softwareGl_ = renderer.find("llvmpipe") != std::string::npos || renderer.find("softpipe") != std::string::npos;
    if (shadowMapSize <= 0) shadowMapSize = machineShadowMapSize(softwareGl_);
    terrain_.setDetail(!softwareGl_);  // chooses the terrain shader: before it is built
    // A requested size of 100 becomes 256 and one of 8000 becomes 4096. The chain stops at the
    // first part that fails, and shutdown() then releases whatever was already built.
    if (!shadow_.init(gl, std::clamp(shadowMapSize, 256, 4096), error) || !sky_.init(gl, error) ||
        !terrain_.init(gl, error) || !particles_.init(gl, error)) {
        shutdown();
        return false;
    }
    // One opaque white texel leaves the vertex and instance colours unchanged when the shader
    // multiplies by it, so untextured meshes need no shader of their own.
    Image white(1, 1);
    white.setPixel(0, 0, 255, 255, 255, 255);
    white_.upload(white, TextureOptions{true, false, true});
    // createTexture() applies this limit at upload, so textures must be created after init() to
    // get the right one.
    maxAnisotropy_ = softwareGl_ ? 1.0f : 8.0f;
    glUseProgram(0);
    // Set last: draw() does nothing until every part has been built.
    ready_ = true;
    return true;
}

// The free lists are emptied together with the tables because they hold indices into them.
// Clearing ready_ makes a later draw() return early until init() succeeds again.
void ForwardRenderer::shutdown() {
    meshes_.clear();
    textures_.clear();
    freeMeshes_.clear();
    freeTextures_.clear();
    white_.destroy();
    meshShader_.destroy();
    shadow_.destroy();
    sky_.destroy();
    terrain_.destroy();
    particles_.destroy();
    ready_ = false;
}

// Reuses the most recently freed slot before growing the table. The slot keeps the generation its
// release gave it: slot 0 first yields 0x100001 and, after one release, 0x200001. Growing can move
// the slots, so a pointer from find() must not be held across a create call.
template <class T>
std::uint32_t ForwardRenderer::allocate(std::vector<Slot<T>>& slots, std::vector<std::uint32_t>& freeList) {
    std::uint32_t index;
    if (!freeList.empty()) {
        index = freeList.back();
        freeList.pop_back();
    } else {
        index = static_cast<std::uint32_t>(slots.size());
        // The largest index let through is 1048574, whose stored value of index plus one just
        // fills the 20 bits. One more would spill into the generation.
        if (index >= kIndexMask) return 0;  // table full
        slots.emplace_back();
    }
    slots[index].used = true;
    return (slots[index].generation << kIndexBits) | (index + 1);
}

// Null for handle 0, an index beyond the table, a freed slot or an older generation. The zero test
// must come before the subtraction, which would otherwise wrap round.
template <class T> T* ForwardRenderer::find(std::vector<Slot<T>>& slots, std::uint32_t handle) {
    const std::uint32_t low = handle & kIndexMask;
    if (low == 0 || low > slots.size()) return nullptr;
    Slot<T>& s = slots[low - 1];
    return (s.used && s.generation == (handle >> kIndexBits)) ? &s.resource : nullptr;
}

GlMesh* ForwardRenderer::findMesh(MeshHandle h) const { return find(meshes_, h); }
GlTexture* ForwardRenderer::findTexture(TextureHandle h) const { return find(textures_, h); }

// Returns 0 without uploading anything when the table is full.
MeshHandle ForwardRenderer::createMesh(const MeshData& data) {
    const MeshHandle h = allocate(meshes_, freeMeshes_);
    if (h != 0) findMesh(h)->upload(data);
    return h;
}

// A stale or zero handle is ignored, so destroying twice is harmless. Without that check the index
// would enter the free list twice and two later meshes would share one slot.
void ForwardRenderer::destroyMesh(MeshHandle h) {
    if (findMesh(h) == nullptr) return;
    Slot<GlMesh>& s = meshes_[(h & kIndexMask) - 1];
    s.resource.destroy();
    s.used = false;
    // Generations live in the handle's top 12 bits and never come back round to 0.
    s.generation = (s.generation % ((1u << (32 - kIndexBits)) - 1)) + 1;
    freeMeshes_.push_back((h & kIndexMask) - 1);
}

TextureHandle ForwardRenderer::createTexture(const Image& image, const TextureOptions& options) {
    if (image.empty()) return 0;
    const TextureHandle h = allocate(textures_, freeTextures_);
    TextureOptions o = options;
    // A request for 16 becomes 8 on a graphics card and 1 on software GL.
    o.anisotropy = std::min(o.anisotropy, maxAnisotropy_);
    if (h != 0) findTexture(h)->upload(image, o);
    return h;
}

// Follows the same rules as destroyMesh(). The generation goes from 1 to 2 and so on, and from
// 4095 back to 1.
void ForwardRenderer::destroyTexture(TextureHandle h) {
    if (findTexture(h) == nullptr) return;
    Slot<GlTexture>& s = textures_[(h & kIndexMask) - 1];
    s.resource.destroy();
    s.used = false;
    s.generation = (s.generation % ((1u << (32 - kIndexBits)) - 1)) + 1;
    freeTextures_.push_back((h & kIndexMask) - 1);
}

// For drawing, where a missing texture should still show the plain colour; glTexture() reports the
// same case as 0 instead.
GLuint ForwardRenderer::textureOrWhite(TextureHandle h) const {
    const GlTexture* t = findTexture(h);
    return t != nullptr ? t->id() : white_.id();
}

void ForwardRenderer::draw(const DrawList& list, int width, int height) {
    // Reset before the early return, so a skipped frame reports zeros and not the previous frame's
    // counts.
    stats_ = FrameStats{};
    if (!ready_ || width <= 0 || height <= 0) return;

    const CameraView& cam = list.camera;
    const Mat4 view = cam.viewMatrix();
    const Mat4 proj = cam.projectionMatrix(static_cast<float>(width) / static_cast<float>(height));
    frameViewProj_ = proj * view;
    const Mat4 invViewProj = frameViewProj_.inverse();

    // Frustum planes (a, b, c, d with a·x + b·y + c·z + d >= 0 inside), from the matrix rows.
    for (int p = 0; p < 6; ++p) {
        // Planes come in pairs: p of 0 and 1 add and subtract row 0, 2 and 3 row 1, 4 and 5 row 2,
        // always against row 3.
        const int row = p / 2;
        const float sign = (p % 2 == 0) ? 1.0f : -1.0f;
        float len = 0;
        for (int k = 0; k < 4; ++k) {
            frustum_[p][k] = frameViewProj_.at(3, k) + sign * frameViewProj_.at(row, k);
            if (k < 3) len += frustum_[p][k] * frustum_[p][k];
        }
        // Dividing by the normal's length makes the plane value a distance in world units, which
        // inView() compares with a radius. A zero length divides by 1 to avoid NaN.
        len = std::sqrt(len);
        for (int k = 0; k < 4; ++k) frustum_[p][k] /= (len > 0 ? len : 1);
    }

    lighting_ = FrameLighting::from(list);
    lighting_.shadowsOn = list.shadows && list.light.intensity > 0.001f && shadow_.size() > 0;
    if (lighting_.shadowsOn) {
        // A shadow distance of 100 gives a radius of 55 centred 44 ahead of the camera, so the
        // area runs from 11 behind it to 99 in front.
        const float radius = std::max(list.shadowDistance, 5.0f) * 0.55f;
        const Vec3 focus = cam.position + cam.forward() * (radius * 0.8f);
        lighting_.lightViewProj = shadow_.fitLight(lighting_.lightDir, focus, radius);
        lighting_.shadowTexel = 1.0f / static_cast<float>(shadow_.size());
        // In world units, 1.5 times the area's width per texel: with radius 55 and 1024 texels,
        // 110 / 1024 * 1.5 is about 0.16.
        lighting_.shadowNormalOffset = 2.0f * radius / static_cast<float>(shadow_.size()) * 1.5f;
        shadow_.begin(lighting_.lightViewProj);
        for (const MeshInstance& inst : list.meshes) {
            if (!inst.castsShadow || inst.colour.a < 1.0f) continue;
            const GlMesh* mesh = findMesh(inst.mesh);
            // Not counted as missing here, since drawMesh() counts the same instance later in the
            // frame.
            if (mesh == nullptr) continue;
            // Only what can throw a shadow into the shadowed area in front of the camera. Casters
            // up to the map's depth range away along the light still count: a tall tree behind
            // the area shades it.
            const Vec3 c = inst.world.transformPoint(mesh->boundsCentre());
            // With radius 55 and a mesh of radius 2 scaled by 3, casters up to 116 from the focus
            // are kept.
            const float reach = radius * 2.0f + mesh->boundsRadius() * maxScale(inst.world);
            const Vec3 d = c - focus;
            if (d.x * d.x + d.y * d.y + d.z * d.z > reach * reach) continue;
            shadow_.drawCaster(*mesh, inst.world);
            ++stats_.shadowCasters;
            ++stats_.drawCalls;
        }
        shadow_.end();
    }

    glBindFramebuffer(GL_FRAMEBUFFER, target_);
    glViewport(0, 0, width, height);
    // glClear leaves the depth buffer untouched while depth writes are off, so they must be on
    // first.
    glDepthMask(GL_TRUE);
    glClearColor(list.sky.horizon.r, list.sky.horizon.g, list.sky.horizon.b, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glDisable(GL_BLEND);
    glDisable(GL_SCISSOR_TEST);

    glEnable(GL_DEPTH_TEST);
    // The sky lies at the far plane, where its depth equals the cleared value; a strict "less"
    // test would reject it.
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);  // see CameraView::viewMatrix: our world is seen mirrored by GL's view space
    shadow_.bindTexture(LitShading::kShadowUnit);

    meshShader_.use();
    // Uniforms go to the program in use, so this follows use(). These values hold for the whole
    // frame, including the see-through pass, while drawMesh() sets the ones that differ per
    // instance.
    glUniformMatrix4fv(viewProj_, 1, GL_FALSE, frameViewProj_.m);
    glUniform1f(time_, list.time);
    meshLit_.apply(lighting_);
    drawMeshes(list, false);

    // Ground after the opaque meshes: roads, the truck and the scenery hide much of it, and the
    // depth test then spares those pixels its layered shading.
    if (!list.terrain.empty()) {
        terrain_.begin(frameViewProj_, lighting_, list.groundCuts);
        // A level's own ground before the shared tiles: the tiles' parts sunk under it then fail
        // the depth test instead of being shaded and drawn over.
        for (int pass = 0; pass < 2; ++pass)
            for (const TerrainTile& tile : list.terrain) {
                // Pass 0 takes the tiles with ownGround set and pass 1 the others, so no tile is
                // drawn or counted as missing twice.
                if (tile.ownGround != (pass == 0)) continue;
                const GlMesh* mesh = findMesh(tile.mesh);
                if (mesh == nullptr) {
                    ++stats_.missingHandles;
                    continue;
                }
                if (!inView(*mesh, tile.world)) continue;
                const GLuint layers[4] = {textureOrWhite(tile.layers[0]), textureOrWhite(tile.layers[1]),
                                          textureOrWhite(tile.layers[2]), textureOrWhite(tile.layers[3])};
                glFrontFace(tile.world.determinant3() < 0 ? GL_CCW : GL_CW);
                terrain_.drawTile(*mesh, tile, layers);
                stats_.triangles += mesh->indexCount() / 3;
                ++stats_.drawCalls;
            }
    }

    // The sky after the opaque world, at the far plane behind everything: only the pixels nothing
    // covers run its (costly) shader. See-through meshes and particles blend over it afterwards.
    glDisable(GL_CULL_FACE);
    // The sky is tested against depth but must not write it, or it would change what the later
    // passes are tested against.
    glDepthMask(GL_FALSE);
    sky_.draw(list.sky, invViewProj, cam.position, -lighting_.lightDir, list.time);
    ++stats_.drawCalls;
    glEnable(GL_CULL_FACE);
    // One brightness for marks and particles: ambient and light both at 1 give 1.0, both at 0 give
    // the floor of 0.12, and both at 2 are held to 1.1.
    const float lightLevel = std::clamp(list.ambientIntensity * 0.55f + list.light.intensity * 0.45f, 0.12f, 1.1f);
    // Tyre marks lie on the opaque ground, under anything see-through.
    if (!list.marks.empty()) {
        particles_.drawMarks(list.marks, frameViewProj_, lightLevel);
        ++stats_.drawCalls;
    }
    // The terrain and sky passes draw with their own shaders. The frame's uniforms set earlier are
    // stored in the mesh program and need not be sent again.
    meshShader_.use();

    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // The depth test stays on, so opaque things still hide see-through ones, but a pane writes no
    // depth that would block what is drawn after it.
    glDepthMask(GL_FALSE);
    drawMeshes(list, true);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);

    if (!list.particles.empty()) {
        particles_.begin(view, frameViewProj_, cam.position, list.time, lightLevel);
        for (const ParticleDraw& e : list.particles) {
            particles_.draw(e);
            ++stats_.drawCalls;
        }
        particles_.end();
    }

    // Leave the state ImGui and the next frame expect.
    glFrontFace(GL_CCW);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(0);
    glUseProgram(0);
    glActiveTexture(GL_TEXTURE0);
}

GLuint ForwardRenderer::glTexture(TextureHandle h) const {
    const GlTexture* t = findTexture(h);
    return t != nullptr ? t->id() : 0;
}

// Reads the planes draw() computed for this frame. A mesh is rejected when its whole sphere lies
// outside one plane: with radius 2, a centre 1.5 outside is kept and one 2.5 outside is culled.
bool ForwardRenderer::inView(const GlMesh& mesh, const Mat4& world) const {
    const Vec3 c = world.transformPoint(mesh.boundsCentre());
    const float r = mesh.boundsRadius() * maxScale(world);
    for (const auto& p : frustum_)
        if (p[0] * c.x + p[1] * c.y + p[2] * c.z + p[3] < -r) return false;
    return true;
}

// An alpha of 1 or more counts as opaque, so each instance is drawn in exactly one of the two
// calls. Opaque meshes keep the list's order, as the depth test sorts them out.
void ForwardRenderer::drawMeshes(const DrawList& list, bool transparent) {
    if (!transparent) {
        for (const MeshInstance& inst : list.meshes)
            if (inst.colour.a >= 1.0f) drawMesh(inst);
        return;
    }
    // See-through meshes blend over what is behind them, so the farthest is drawn first: water
    // seen through a windscreen, a ring in front of a lake.
    sorted_.clear();
    const Vec3 eye = list.camera.position;
    for (const MeshInstance& inst : list.meshes) {
        if (inst.colour.a >= 1.0f) continue;
        const GlMesh* mesh = findMesh(inst.mesh);
        // An instance without a mesh is sorted by its own origin and still passed on, so that
        // drawMesh() counts it as missing.
        const Vec3 c = inst.world.transformPoint(mesh ? mesh->boundsCentre() : Vec3{});
        const Vec3 d = c - eye;
        // Squared distances give the same order as real ones and save a square root per mesh.
        sorted_.push_back({d.x * d.x + d.y * d.y + d.z * d.z, &inst});
    }
    std::sort(sorted_.begin(), sorted_.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    for (const auto& [distance, inst] : sorted_) drawMesh(*inst);
}

// Expects the mesh shader to be in use with the frame's uniforms set. Missing and culled instances
// are counted and leave before any GL call.
void ForwardRenderer::drawMesh(const MeshInstance& inst) {
    const GlMesh* mesh = findMesh(inst.mesh);
    if (mesh == nullptr) {
        ++stats_.missingHandles;
        return;
    }
    if (!inView(*mesh, inst.world)) {
        ++stats_.meshesCulled;
        return;
    }
    glUniformMatrix4fv(world_, 1, GL_FALSE, inst.world.m);
    float nm[9];
    inst.world.normalMatrix(nm);
    glUniformMatrix3fv(normalMat_, 1, GL_FALSE, nm);
    glUniform4f(colour_, inst.colour.r, inst.colour.g, inst.colour.b, inst.colour.a);
    glUniform4f(uvTransform_, inst.tiling.x, inst.tiling.y, inst.offset.x, inst.offset.y);
    glUniform1f(emissive_, inst.emissive);
    // Water shines with a gloss of at least 0.85, whatever lower value the instance asks for.
    glUniform1f(gloss_, inst.water ? std::max(inst.gloss, 0.85f) : inst.gloss);
    glUniform1f(water_, inst.water ? 1.0f : 0.0f);
    glUniform1f(retro_, inst.retro);
    // A mirrored object (negative scale) shows its triangles the other way round on screen.
    glFrontFace(inst.world.determinant3() < 0 ? GL_CCW : GL_CW);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, textureOrWhite(inst.texture));
    mesh->draw();
    ++stats_.meshesDrawn;
    ++stats_.drawCalls;
    stats_.triangles += mesh->indexCount() / 3;
}

}  // namespace lh::gfx
