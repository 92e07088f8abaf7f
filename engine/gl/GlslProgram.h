// SPDX-License-Identifier: MIT
// A shader program as the backend writes it, once for every platform: each stage's text in parts
// (the shared lighting functions, the stage's own body) with no #version line, and the defines of
// its variant. The platform's dialect lines (GlContextSpec: "#version 330 core" on the desktop,
// "#version 300 es" and default precisions for OpenGL ES) go in front when it is compiled, so the
// GLSL must be the common ground of both: no implicit int-to-float conversions, no desktop-only
// built-ins. Every program the backend builds is listed in everyShaderProgram(), which the
// suite compiles in both dialects.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GlContextSpec.h"

namespace lh::gfx {

struct GlslProgram {
    enum class Stage { Vertex, Fragment };

    std::string name;                       // in error messages ("terrain")
    std::vector<std::string_view> defines;  // each becomes "#define NAME" after the dialect lines
    std::vector<std::string_view> vertex, fragment;

    // The stage's whole text for that dialect.
    std::string source(Stage stage, const GlContextSpec& dialect) const;
};

// Every program the backend builds, each variant once: what the shader test compiles.
std::vector<GlslProgram> everyShaderProgram();

}  // namespace lh::gfx
