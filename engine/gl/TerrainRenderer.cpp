// SPDX-License-Identifier: MIT
// Terrain shading.
#include "engine/gl/TerrainRenderer.h"

#include <algorithm>  // clamp, max
#include <string>

namespace lh::gfx {
namespace {

// Draws terrain tiles with one program built from the two shader bodies below. init compiles it in
// the variant detail_ asks for, looks up the uniforms and ties the layer samplers to their texture
// units. Each frame begin comes first: it makes the program current, uploads camera, lighting and
// cut rectangles, and keeps the number of cuts in activeCuts_. drawTile relies on all of that
// still standing and adds what differs from tile to tile. The vertex body places the ground and
// sinks what lies inside a cut; the fragment body blends the layers and passes the colour to
// litColour.
const char* kVertexBody = R"GLSL(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 3) in vec4 aWeights;
uniform mat4 uViewProj;
uniform mat4 uWorld;
uniform mat3 uNormalMat;
// Where a level's own ground lies over these tiles: vertices inside are sunk out of sight under it
// (its edges meet the tiles' grid lines, which stay where they are).
uniform int uCutCount;
uniform vec4 uCuts[4];  // least x, least z, greatest x, greatest z
out vec3 vWorld;
out vec3 vNormal;
out vec4 vWeights;
#ifdef LH_VARIATION_PER_VERTEX
// The large repeat that breaks up the tiling changes slowly across the ground: read at the
// vertices (from a small mip level, as the distance between them wants) and blended between them.
uniform sampler2D uLayer0, uLayer1, uLayer2, uLayer3;
uniform vec2 uLayerScale[4];
out vec4 vVariation;
float variation(sampler2D t, vec2 scale, vec2 xz) {
    return 0.82 + 0.36 * textureLod(t, xz * scale * 0.123 + 0.37, 4.0).g;
}
#endif
void main() {
    vec4 w = uWorld * vec4(aPos, 1.0);
    for (int i = 0; i < 4; ++i) {
        if (i >= uCutCount) break;
        vec4 c = uCuts[i];
        if (w.x > c.x + 0.01 && w.x < c.z - 0.01 && w.z > c.y + 0.01 && w.z < c.w - 0.01) w.y -= 60.0;
    }
    vWorld = w.xyz;
#ifdef LH_VARIATION_PER_VERTEX
    vVariation = vec4(variation(uLayer0, uLayerScale[0], w.xz), variation(uLayer1, uLayerScale[1], w.xz),
                      variation(uLayer2, uLayerScale[2], w.xz), variation(uLayer3, uLayerScale[3], w.xz));
#endif
    vNormal = uNormalMat * aNormal;
    vWeights = aWeights;
    gl_Position = uViewProj * w;
}
)GLSL";

// The weights need not add up to 1, as the blend is divided by the sum of those still in use. With
// two layers and weights 0.5, 0.25, 0.25, 0 the third is zeroed, the sum is 0.75, and the layers
// mix as two thirds and one third. A sum of 0.001 or less keeps uBaseColour and avoids dividing by
// almost nothing. Wetness is taken from alpha before alpha is cleared, so it works at any layer
// count.
const char* kFragmentBody = R"GLSL(
in vec3 vWorld;
in vec3 vNormal;
in vec4 vWeights;
out vec4 fragColour;
uniform sampler2D uLayer0, uLayer1, uLayer2, uLayer3;
uniform int uLayerCount;
uniform vec2 uLayerScale[4];  // repeats per metre of each layer along x and z
uniform vec3 uBaseColour;
uniform float uWetLook;  // 1: the weights' alpha is how wet the ground is, not a fourth layer

#ifdef LH_VARIATION_PER_VERTEX
in vec4 vVariation;
#endif

vec3 layer(sampler2D t, vec2 scale, int i) {
    vec2 p = vWorld.xz * scale;
    // A second, much larger repeat of the same texture breaks up the tiling in the distance.
#ifdef LH_VARIATION_PER_VERTEX
    return texture(t, p).rgb * vVariation[i];
#else
    return texture(t, p).rgb * (0.82 + 0.36 * texture(t, p * 0.123 + 0.37).g);
#endif
}

void main() {
    vec4 w = vWeights;
    float wet = 0.0;
    if (uWetLook > 0.5) {
        wet = w.a;
        w.a = 0.0;
    }
    if (uLayerCount < 4) w.a = 0.0;
    if (uLayerCount < 3) w.b = 0.0;
    if (uLayerCount < 2) w.g = 0.0;
    if (uLayerCount < 1) w.r = 0.0;
    float sum = w.r + w.g + w.b + w.a;
    vec3 albedo = uBaseColour;
    if (sum > 0.001) {
        albedo = vec3(0.0);
        if (w.r > 0.0) albedo += layer(uLayer0, uLayerScale[0], 0) * w.r;
        if (w.g > 0.0) albedo += layer(uLayer1, uLayerScale[1], 1) * w.g;
        if (w.b > 0.0) albedo += layer(uLayer2, uLayerScale[2], 2) * w.b;
        if (w.a > 0.0) albedo += layer(uLayer3, uLayerScale[3], 3) * w.a;
        albedo /= sum;
    }
    // Wet ground is darker: a shore, a bank, the bed under water (darkest where it is deepest).
    albedo *= mix(vec3(1.0), vec3(0.42, 0.47, 0.46), wet);
    fragColour = vec4(litColour(albedo, vNormal, vWorld, 0.0), 1.0);
}
)GLSL";

}  // namespace

// LitShading's source must stand before kFragmentBody, which calls litColour without declaring it.
GlslProgram TerrainRenderer::program(bool detail) {
    GlslProgram p{"terrain", {}, {kVertexBody}, {LitShading::glsl(), kFragmentBody}};
    // Both bodies test this name: the vertex stage writes vVariation and the fragment stage reads
    // it, so the two have to be switched together.
    if (!detail) p.defines.emplace_back("LH_VARIATION_PER_VERTEX");
    return p;
}

bool TerrainRenderer::init(const GlContextSpec& gl, std::string& error) {
    // After a failed build the locations keep their values, -1 on a fresh renderer, and GL ignores
    // uniform uploads to -1.
    if (!shader_.build(program(detail_), gl, error)) return false;
    shader_.use();
    lit_.locate(shader_);
    viewProj_ = shader_.uniform("uViewProj");
    world_ = shader_.uniform("uWorld");
    normalMat_ = shader_.uniform("uNormalMat");
    layerCount_ = shader_.uniform("uLayerCount");
    layerScale_ = shader_.uniform("uLayerScale");
    baseColour_ = shader_.uniform("uBaseColour");
    wetLook_ = shader_.uniform("uWetLook");
    cutCount_ = shader_.uniform("uCutCount");
    cuts_ = shader_.uniform("uCuts");
    const char* names[4] = {"uLayer0", "uLayer1", "uLayer2", "uLayer3"};
    // uLayer0 to uLayer3 read units 1 to 4. drawTile binds its textures by the same sum, so the
    // two must change together.
    for (int i = 0; i < 4; ++i) shader_.bindSampler(names[i], kFirstLayerUnit + i);
    return true;
}

void TerrainRenderer::destroy() { shader_.destroy(); }

void TerrainRenderer::begin(const Mat4& viewProj, const FrameLighting& lighting, const std::vector<GroundCut>& cuts) {
    shader_.use();
    glUniformMatrix4fv(viewProj_, 1, GL_FALSE, viewProj.m);
    lit_.apply(lighting);
    // Cuts past the limit are dropped. The vertex body has a literal 4 as both array size and loop
    // bound, so a change of kMaxGroundCuts has to be made there too.
    activeCuts_ = std::min<int>(static_cast<int>(cuts.size()), DrawList::kMaxGroundCuts);
    // Zeroed because the upload below sends every slot, used or not.
    float rects[DrawList::kMaxGroundCuts * 4] = {};
    for (int i = 0; i < activeCuts_; ++i) {
        const GroundCut& c = cuts[static_cast<std::size_t>(i)];
        const std::size_t at = static_cast<std::size_t>(i) * 4;
        // The order is fixed by the shader, which compares world x with c.x and c.z, and world z
        // with c.y and c.w.
        rects[at] = c.minX;
        rects[at + 1] = c.minZ;
        rects[at + 2] = c.maxX;
        rects[at + 3] = c.maxZ;
    }
    glUniform4fv(cuts_, DrawList::kMaxGroundCuts, rects);
}

void TerrainRenderer::drawTile(const GlMesh& mesh, const TerrainTile& tile, const GLuint layerTextures[4]) {
    glUniformMatrix4fv(world_, 1, GL_FALSE, tile.world.m);
    float nm[9];
    tile.world.normalMatrix(nm);
    glUniformMatrix3fv(normalMat_, 1, GL_FALSE, nm);
    // A count of 0 is valid: the shader then clears every weight and the tile shows its base
    // colour.
    glUniform1i(layerCount_, std::clamp(tile.layerCount, 0, TerrainTile::kMaxLayers));
    float scale[8];
    for (int i = 0; i < 4; ++i) {
        const std::size_t at = static_cast<std::size_t>(i) * 2;
        // Turns metres per repeat into repeats per metre: a tile size of 4 gives 0.25. The floor
        // of 0.01 keeps a size of zero from dividing by zero and yields 100 repeats instead.
        scale[at] = 1.0f / std::max(tile.layerTileSize[i].x, 0.01f);
        scale[at + 1] = 1.0f / std::max(tile.layerTileSize[i].y, 0.01f);
    }
    glUniform2fv(layerScale_, 4, scale);
    glUniform3f(baseColour_, tile.baseColour.r, tile.baseColour.g, tile.baseColour.b);
    glUniform1f(wetLook_, tile.ownGround ? 1.0f : 0.0f);
    // A level's own ground lies inside the very rectangles cut for it, so with the cuts on it
    // would sink itself by 60 units.
    glUniform1i(cutCount_, tile.ownGround ? 0 : activeCuts_);
    // All four names are read and bound whatever the layer count, so the array must hold four
    // entries. Unit 4 is left active afterwards.
    for (int i = 0; i < 4; ++i) {
        glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(kFirstLayerUnit + i));
        glBindTexture(GL_TEXTURE_2D, layerTextures[i]);
    }
    mesh.draw();
}

}  // namespace lh::gfx
