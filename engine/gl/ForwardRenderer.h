// SPDX-License-Identifier: MIT
// Draws a DrawList into the current GL framebuffer: shadow map, sky, terrain tiles, opaque then
// see-through meshes, particles. Owns the GPU meshes and textures the list refers to by handle.
//
//   ForwardRenderer r;  r.init(gl, error);                   // after GlWindow::open
//   MeshHandle box = r.createMesh(builder.take());
//   TextureHandle grass = r.createTexture(TextureGen::grass(256));
//   list.meshes.push_back({box, world, colour, grass});
//   r.draw(list, window.drawableWidth(), window.drawableHeight());
//
// Drawing a frame allocates nothing. All calls need the GL context current.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/gl/GlMesh.h"
#include "engine/gl/GlShader.h"
#include "engine/gl/GlTexture.h"
#include "engine/gl/LitShading.h"
#include "engine/gl/ParticleRenderer.h"
#include "engine/gl/ShadowMap.h"
#include "engine/gl/SkyRenderer.h"
#include "engine/gl/TerrainRenderer.h"
#include "engine/scene/DrawList.h"
#include "engine/scene/MeshData.h"

namespace lh::gfx {

// What the last draw() did, for the debug overlay and benchmarks.
struct FrameStats {
    int drawCalls = 0;
    int meshesDrawn = 0;
    int meshesCulled = 0;    // outside the view
    int missingHandles = 0;  // instances whose mesh handle was 0 or stale
    int shadowCasters = 0;
    std::size_t triangles = 0;
};

class ForwardRenderer {
public:
    ForwardRenderer() = default;
    ~ForwardRenderer();
    ForwardRenderer(const ForwardRenderer&) = delete;
    ForwardRenderer& operator=(const ForwardRenderer&) = delete;

    // Compiles the shaders in the context's dialect and makes the shadow map (shadowMapSize
    // texels square, 256 to 4096; 0: the machine's size, machineShadowMapSize). false with error
    // naming the shader and the GL log on failure.
    bool init(const GlContextSpec& gl, std::string& error, int shadowMapSize = 0);
    static GlslProgram meshProgram();
    // The shadow map's side for this GL: on software GL every texel of the map is drawn and kept
    // by the CPU each frame, so it gets a quarter of a graphics card's texels.
    static int machineShadowMapSize(bool softwareGl) { return softwareGl ? 512 : 1024; }
    int shadowMapSize() const { return shadow_.size(); }
    void shutdown();

    MeshHandle createMesh(const MeshData& data);
    void destroyMesh(MeshHandle mesh);

    // An empty picture gives handle 0.
    TextureHandle createTexture(const Image& image, const TextureOptions& options = {});
    void destroyTexture(TextureHandle texture);
    // The GL name of a texture, for drawing it through ImGui; 0 for a stale or empty handle.
    GLuint glTexture(TextureHandle texture) const;

    // Whether the GL driver renders on the CPU (Mesa's llvmpipe or softpipe).
    bool softwareGl() const { return softwareGl_; }

    // The framebuffer draw() renders into (after its shadow pass); 0, the default, is the window.
    void setTarget(GLuint framebuffer) { target_ = framebuffer; }

    // Draws the list into the target framebuffer of the given pixel size.
    void draw(const DrawList& list, int viewportWidth, int viewportHeight);
    const FrameStats& stats() const { return stats_; }

private:
    template <class T> struct Slot {
        T resource;
        std::uint32_t generation = 1;
        bool used = false;
    };
    template <class T> static std::uint32_t allocate(std::vector<Slot<T>>& slots, std::vector<std::uint32_t>& freeList);
    template <class T> static T* find(std::vector<Slot<T>>& slots, std::uint32_t handle);

    GlMesh* findMesh(MeshHandle h) const;
    GlTexture* findTexture(TextureHandle h) const;
    GLuint textureOrWhite(TextureHandle h) const;
    bool inView(const GlMesh& mesh, const Mat4& world) const;  // bounding sphere vs frustum
    void drawMeshes(const DrawList& list, bool transparent);
    void drawMesh(const MeshInstance& inst);

    bool ready_ = false;
    bool softwareGl_ = false;
    GLuint target_ = 0;
    // Upper limit on every texture's anisotropic filtering (TextureOptions::anisotropy): 1 on
    // software GL (llvmpipe), where each extra lookup costs CPU time on every pixel.
    float maxAnisotropy_ = 8.0f;
    mutable std::vector<Slot<GlMesh>> meshes_;
    mutable std::vector<Slot<GlTexture>> textures_;
    std::vector<std::uint32_t> freeMeshes_, freeTextures_;
    GlTexture white_;

    GlShader meshShader_;
    LitShading meshLit_;
    GLint viewProj_ = -1, world_ = -1, normalMat_ = -1, colour_ = -1, uvTransform_ = -1, emissive_ = -1;
    GLint gloss_ = -1, water_ = -1, time_ = -1, retro_ = -1;
    ShadowMap shadow_;
    SkyRenderer sky_;
    TerrainRenderer terrain_;
    ParticleRenderer particles_;

    // Per-frame values kept between the passes of one draw().
    Mat4 frameViewProj_;
    float frustum_[6][4] = {};
    FrameLighting lighting_;
    FrameStats stats_;
    std::vector<std::pair<float, const MeshInstance*>> sorted_;  // see-through meshes, far to near
};

}  // namespace lh::gfx
