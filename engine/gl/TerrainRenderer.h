// SPDX-License-Identifier: MIT
// Terrain tiles: height-grid meshes shaded with up to four ground textures, blended by the
// weights carried in the vertex colours and tiled in world space so neighbouring tiles meet
// without a seam. Levels' own ground is drawn the same way (wet where its look says), and the
// shared tiles give way to it where it lies.
#pragma once

#include <string>
#include <vector>

#include "engine/gl/GlMesh.h"
#include "engine/gl/GlShader.h"
#include "engine/gl/LitShading.h"
#include "engine/scene/DrawList.h"  // TerrainTile

namespace lh::gfx {

class TerrainRenderer {
public:
    static constexpr int kFirstLayerUnit = 1;  // layers use units 1..4

    bool init(const GlContextSpec& gl, std::string& error);
    // With detail, the large repeat is read per pixel; without, per vertex (see setDetail).
    static GlslProgram program(bool detail);
    void destroy();

    // Per frame, before the tiles; `cuts` are where levels' own ground replaces the shared tiles.
    void begin(const Mat4& viewProj, const FrameLighting& lighting, const std::vector<GroundCut>& cuts);
    // layerTextures[i]: GL texture name of layer i (the renderer resolves handles; a missing
    // one is its white texture).
    void drawTile(const GlMesh& mesh, const TerrainTile& tile, const GLuint layerTextures[4]);
    // The second, larger repeat of each layer that hides tiling in the distance: one more texture
    // lookup per layer and pixel, which software GL feels. Off, it is read per vertex instead.
    // Set before init (it chooses the shader).
    void setDetail(bool on) { detail_ = on; }

private:
    GlShader shader_;
    LitShading lit_;
    GLint viewProj_ = -1, world_ = -1, normalMat_ = -1, layerCount_ = -1, layerScale_ = -1;
    GLint baseColour_ = -1, wetLook_ = -1, cutCount_ = -1, cuts_ = -1;
    int activeCuts_ = 0;
    bool detail_ = true;
};

}  // namespace lh::gfx
