// SPDX-License-Identifier: MIT
// Putting a program's stages together for a dialect, and the list of every program.
#include "engine/gl/GlslProgram.h"

#include "engine/gl/ForwardRenderer.h"
#include "engine/gl/ParticleRenderer.h"
#include "engine/gl/ShadowMap.h"
#include "engine/gl/SkyRenderer.h"
#include "engine/gl/TerrainRenderer.h"

namespace lh::gfx {

// Builds the text handed to the GLSL compiler and lists the programs to build. The version line
// comes first because GLSL demands it, then the prelude, the defines and the stage's parts in
// order. Parts are joined without separators, so each must bring its own line breaks.
std::string GlslProgram::source(Stage stage, const GlContextSpec& dialect) const {
    std::string text = dialect.glslVersion + "\n" + dialect.glslPrelude;
    for (std::string_view d : defines) text.append("#define ").append(d).append("\n");
    for (std::string_view part : stage == Stage::Vertex ? vertex : fragment) text.append(part);
    return text;
}

// The terrain program appears twice, once for each value of its flag.
std::vector<GlslProgram> everyShaderProgram() {
    return {ForwardRenderer::meshProgram(),  ShadowMap::program(),
            SkyRenderer::program(),          TerrainRenderer::program(true),
            TerrainRenderer::program(false), ParticleRenderer::particleProgram(),
            ParticleRenderer::markProgram()};
}

}  // namespace lh::gfx
