// Terrain shading.
#include "engine/gl/TerrainRenderer.h"

#include <algorithm>  // clamp, max
#include <string>

namespace lh::gfx {
namespace {

const char* kVertex = R"GLSL(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 3) in vec4 aWeights;
uniform mat4 uViewProj;
uniform mat4 uWorld;
uniform mat3 uNormalMat;
out vec3 vWorld;
out vec3 vNormal;
out vec4 vWeights;
void main() {
    vec4 w = uWorld * vec4(aPos, 1.0);
    vWorld = w.xyz;
    vNormal = uNormalMat * aNormal;
    vWeights = aWeights;
    gl_Position = uViewProj * w;
}
)GLSL";

const char* kFragmentBody = R"GLSL(
in vec3 vWorld;
in vec3 vNormal;
in vec4 vWeights;
out vec4 fragColour;
uniform sampler2D uLayer0, uLayer1, uLayer2, uLayer3;
uniform int uLayerCount;
uniform vec2 uLayerScale[4];  // repeats per metre of each layer along x and z
uniform vec3 uBaseColour;

vec3 layer(sampler2D t, vec2 scale) {
    vec2 p = vWorld.xz * scale;
    // A second, much larger repeat of the same texture breaks up the tiling in the distance.
    return texture(t, p).rgb * (0.82 + 0.36 * texture(t, p * 0.123 + 0.37).g);
}

void main() {
    vec4 w = vWeights;
    if (uLayerCount < 4) w.a = 0.0;
    if (uLayerCount < 3) w.b = 0.0;
    if (uLayerCount < 2) w.g = 0.0;
    if (uLayerCount < 1) w.r = 0.0;
    float sum = w.r + w.g + w.b + w.a;
    vec3 albedo = uBaseColour;
    if (sum > 0.001) {
        albedo = vec3(0.0);
        if (w.r > 0.0) albedo += layer(uLayer0, uLayerScale[0]) * w.r;
        if (w.g > 0.0) albedo += layer(uLayer1, uLayerScale[1]) * w.g;
        if (w.b > 0.0) albedo += layer(uLayer2, uLayerScale[2]) * w.b;
        if (w.a > 0.0) albedo += layer(uLayer3, uLayerScale[3]) * w.a;
        albedo /= sum;
    }
    fragColour = vec4(litColour(albedo, vNormal, vWorld, 0.0), 1.0);
}
)GLSL";

}  // namespace

bool TerrainRenderer::init(std::string& error) {
    const std::string fragment = std::string("#version 330 core\n") + LitShading::glsl() + kFragmentBody;
    if (!shader_.build("terrain", kVertex, fragment.c_str(), error)) return false;
    shader_.use();
    lit_.locate(shader_);
    viewProj_ = shader_.uniform("uViewProj");
    world_ = shader_.uniform("uWorld");
    normalMat_ = shader_.uniform("uNormalMat");
    layerCount_ = shader_.uniform("uLayerCount");
    layerScale_ = shader_.uniform("uLayerScale");
    baseColour_ = shader_.uniform("uBaseColour");
    detailOn_ = shader_.uniform("uDetail");
    const char* names[4] = {"uLayer0", "uLayer1", "uLayer2", "uLayer3"};
    for (int i = 0; i < 4; ++i) shader_.bindSampler(names[i], kFirstLayerUnit + i);
    return true;
}

void TerrainRenderer::destroy() { shader_.destroy(); }

void TerrainRenderer::begin(const Mat4& viewProj, const FrameLighting& lighting) {
    shader_.use();
    glUniformMatrix4fv(viewProj_, 1, GL_FALSE, viewProj.m);
    lit_.apply(lighting);
    glUniform1f(detailOn_, detail_ ? 1.0f : 0.0f);
}

void TerrainRenderer::drawTile(const GlMesh& mesh, const TerrainTile& tile, const GLuint layerTextures[4]) {
    glUniformMatrix4fv(world_, 1, GL_FALSE, tile.world.m);
    float nm[9];
    tile.world.normalMatrix(nm);
    glUniformMatrix3fv(normalMat_, 1, GL_FALSE, nm);
    glUniform1i(layerCount_, std::clamp(tile.layerCount, 0, TerrainTile::kMaxLayers));
    float scale[8];
    for (int i = 0; i < 4; ++i) {
        const std::size_t at = static_cast<std::size_t>(i) * 2;
        scale[at] = 1.0f / std::max(tile.layerTileSize[i].x, 0.01f);
        scale[at + 1] = 1.0f / std::max(tile.layerTileSize[i].y, 0.01f);
    }
    glUniform2fv(layerScale_, 4, scale);
    glUniform3f(baseColour_, tile.baseColour.r, tile.baseColour.g, tile.baseColour.b);
    for (int i = 0; i < 4; ++i) {
        glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(kFirstLayerUnit + i));
        glBindTexture(GL_TEXTURE_2D, layerTextures[i]);
    }
    mesh.draw();
}

}  // namespace lh::gfx
