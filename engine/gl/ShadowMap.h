// SPDX-License-Identifier: MIT
// The directional light's shadow map: a depth texture drawn from the light over a square area
// around the part of the world in front of the camera, sampled with hardware 3x3 PCF.
#pragma once

#include <string>

#include "engine/gl/GlMesh.h"
#include "engine/gl/GlShader.h"
#include "engine/scene/RenderMath.h"  // Mat4

namespace lh::gfx {

class ShadowMap {
public:
    ShadowMap() = default;
    ~ShadowMap();
    ShadowMap(const ShadowMap&) = delete;
    ShadowMap& operator=(const ShadowMap&) = delete;

    bool init(const GlContextSpec& gl, int size, std::string& error);  // needs a current GL context
    static GlslProgram program();
    void destroy();
    int size() const { return size_; }

    // The light's view-projection for a square of half-width radius around focus, snapped to
    // whole texels so the shadow edges do not crawl as the camera moves.
    Mat4 fitLight(const Vec3& lightDir, const Vec3& focus, float radius) const;

    // Drawing the casters: begin() binds the map as the target, drawCaster() per mesh, end()
    // returns to the window's framebuffer (the caller sets its viewport again).
    void begin(const Mat4& lightViewProj);
    void drawCaster(const GlMesh& mesh, const Mat4& world);
    void end();

    void bindTexture(int unit) const;

private:
    GLuint fbo_ = 0, depth_ = 0;
    int size_ = 0;
    GlShader shader_;
    GLint world_ = -1, viewProj_ = -1;
};

}  // namespace lh::gfx
