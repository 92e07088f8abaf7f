// SPDX-License-Identifier: MIT
// One linked GLSL program. Uniform locations are looked up once after linking and kept by the
// owner, so drawing a frame never searches uniform names.
#pragma once

#include <string>

#include "engine/gl/GlApi.h"  // GLuint, GLint
#include "engine/gl/GlslProgram.h"

namespace lh::gfx {

class GlShader {
public:
    GlShader() = default;
    ~GlShader();
    GlShader(const GlShader&) = delete;
    GlShader& operator=(const GlShader&) = delete;

    // Compiles the program in the context's dialect and links it; on failure returns false and
    // sets error to "NAME: stage: GL log". Needs a current GL context. Building again replaces
    // the old program.
    bool build(const GlslProgram& program, const GlContextSpec& dialect, std::string& error);
    void destroy();

    bool valid() const { return program_ != 0; }
    GLuint program() const { return program_; }
    void use() const { glUseProgram(program_); }
    // -1 when the program has no such active uniform (GL ignores sets to -1).
    GLint uniform(const char* name) const;
    // Binds a sampler uniform to a texture unit; call once after build (with the program in use).
    void bindSampler(const char* name, int unit) const;

private:
    GLuint program_ = 0;
};

}  // namespace lh::gfx
