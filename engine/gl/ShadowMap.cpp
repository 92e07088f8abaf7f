// SPDX-License-Identifier: MIT
// Depth-only pass from the light.
#include "engine/gl/ShadowMap.h"

#include <cmath>  // floor

namespace lh::gfx {
namespace {

const char* kVertex = R"GLSL(
layout(location = 0) in vec3 aPos;
uniform mat4 uWorld;
uniform mat4 uViewProj;
void main() { gl_Position = uViewProj * uWorld * vec4(aPos, 1.0); }
)GLSL";

const char* kFragment = R"GLSL(
void main() {}
)GLSL";

}  // namespace

ShadowMap::~ShadowMap() { destroy(); }

GlslProgram ShadowMap::program() { return {"shadow", {}, {kVertex}, {kFragment}}; }

bool ShadowMap::init(const GlContextSpec& gl, int size, std::string& error) {
    destroy();
    if (!shader_.build(program(), gl, error)) return false;
    world_ = shader_.uniform("uWorld");
    viewProj_ = shader_.uniform("uViewProj");
    size_ = size;
    glGenTextures(1, &depth_);
    glBindTexture(GL_TEXTURE_2D, depth_);
    // 24-bit depth comes as unsigned ints: OpenGL ES takes no other type for it.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &fbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depth_, 0);
    // No colour: glDrawBuffers rather than the desktop's glDrawBuffer, which OpenGL ES lacks.
    const GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        error = "shadow map: framebuffer incomplete (status " + std::to_string(status) + ")";
        destroy();
        return false;
    }
    // Clear once so sampling before the first shadow pass reads "lit".
    begin(Mat4{});
    end();
    return true;
}

void ShadowMap::destroy() {
    if (fbo_ != 0) glDeleteFramebuffers(1, &fbo_);
    if (depth_ != 0) glDeleteTextures(1, &depth_);
    fbo_ = depth_ = 0;
    size_ = 0;
    shader_.destroy();
}

Mat4 ShadowMap::fitLight(const Vec3& lightDir, const Vec3& focus, float radius) const {
    const Vec3 dir = gfx::normalize(lightDir);
    const Vec3 up = std::fabs(dir.y) > 0.99f ? Vec3{0, 0, 1} : Vec3{0, 1, 0};
    // Rotation only: looking along the light from the origin.
    const Mat4 rot = Mat4::lookAt(Vec3{0, 0, 0}, dir, up);
    Vec3 f = rot.transformPoint(focus);
    const float texel = 2 * radius / static_cast<float>(size_ > 0 ? size_ : 1);
    f.x = std::floor(f.x / texel) * texel;
    f.y = std::floor(f.y / texel) * texel;
    // Casters up to 3 radii towards the light still throw their shadow into the square.
    const float depthBack = radius * 3, depthFront = radius * 2;
    const Mat4 proj = Mat4::orthographic(f.x - radius, f.x + radius, f.y - radius, f.y + radius, -(f.z + depthBack),
                                         -(f.z - depthFront));
    return proj * rot;
}

void ShadowMap::begin(const Mat4& lightViewProj) {
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glViewport(0, 0, size_, size_);
    glDepthMask(GL_TRUE);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glClear(GL_DEPTH_BUFFER_BIT);
    // Both faces cast; the offset keeps lit faces from shadowing themselves.
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 2.0f);
    shader_.use();
    glUniformMatrix4fv(viewProj_, 1, GL_FALSE, lightViewProj.m);
}

void ShadowMap::drawCaster(const GlMesh& mesh, const Mat4& world) {
    glUniformMatrix4fv(world_, 1, GL_FALSE, world.m);
    mesh.draw();
}

void ShadowMap::end() {
    glDisable(GL_POLYGON_OFFSET_FILL);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void ShadowMap::bindTexture(int unit) const {
    glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
    glBindTexture(GL_TEXTURE_2D, depth_);
}

}  // namespace lh::gfx
