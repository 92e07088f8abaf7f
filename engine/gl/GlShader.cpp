// SPDX-License-Identifier: MIT
// Shader compilation with readable error messages.
#include "engine/gl/GlShader.h"

#include <vector>

namespace lh::gfx {
namespace {

// Turns a GlslProgram into a linked GL program and looks up its uniforms. build() assembles both
// stage texts for the dialect, compiles each through a helper that returns 0 and fills the log on
// failure, then links them. The program already held is replaced only after the new one has
// linked, so a failed build leaves it usable.
GLuint compile(GLenum stage, const char* source, std::string& log) {
    GLuint s = glCreateShader(stage);
    glShaderSource(s, 1, &source, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint len = 0;
        glGetShaderiv(s, GL_INFO_LOG_LENGTH, &len);
        // At least one zeroed byte, so the text is a valid empty string even when GL reports no
        // log.
        std::vector<char> text(static_cast<std::size_t>(len > 1 ? len : 1), '\0');
        glGetShaderInfoLog(s, len, nullptr, text.data());
        log = text.data();
        glDeleteShader(s);
        return 0;
    }
    return s;
}

}  // namespace

GlShader::~GlShader() { destroy(); }

void GlShader::destroy() {
    if (program_ != 0) glDeleteProgram(program_);
    program_ = 0;
}

bool GlShader::build(const GlslProgram& program, const GlContextSpec& dialect, std::string& error) {
    const std::string& name = program.name;
    const std::string vertexSource = program.source(GlslProgram::Stage::Vertex, dialect);
    const std::string fragmentSource = program.source(GlslProgram::Stage::Fragment, dialect);
    std::string log;
    GLuint vs = compile(GL_VERTEX_SHADER, vertexSource.c_str(), log);
    if (vs == 0) {
        error = name + ": vertex shader: " + log;
        return false;
    }
    GLuint fs = compile(GL_FRAGMENT_SHADER, fragmentSource.c_str(), log);
    if (fs == 0) {
        // The vertex stage has already compiled here and nothing else would free it.
        glDeleteShader(vs);
        error = name + ": fragment shader: " + log;
        return false;
    }
    GLuint p = glCreateProgram();
    glAttachShader(p, vs);
    glAttachShader(p, fs);
    glLinkProgram(p);
    // GL only marks an attached shader for deletion, so both live on until the program that holds
    // them is deleted.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        GLint len = 0;
        glGetProgramiv(p, GL_INFO_LOG_LENGTH, &len);
        std::vector<char> text(static_cast<std::size_t>(len > 1 ? len : 1), '\0');
        glGetProgramInfoLog(p, len, nullptr, text.data());
        glDeleteProgram(p);
        error = name + ": link: " + text.data();
        return false;
    }
    destroy();
    program_ = p;
    return true;
}

GLint GlShader::uniform(const char* name) const { return program_ != 0 ? glGetUniformLocation(program_, name) : -1; }

// glUniform1i writes to the program in use, which must therefore be this one.
void GlShader::bindSampler(const char* name, int unit) const { glUniform1i(uniform(name), unit); }

}  // namespace lh::gfx
