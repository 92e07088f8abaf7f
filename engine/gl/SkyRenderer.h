// SPDX-License-Identifier: MIT
// The sky: a full-screen triangle behind everything, coloured per view ray from a SkyLook (a
// horizon-to-zenith gradient, sun or moon disc with halo, stars, drifting clouds).
#pragma once

#include <string>

#include "engine/gl/GlShader.h"
#include "engine/scene/DrawList.h"  // SkyLook, Mat4

namespace lh::gfx {

class SkyRenderer {
public:
    SkyRenderer() = default;
    ~SkyRenderer();
    SkyRenderer(const SkyRenderer&) = delete;
    SkyRenderer& operator=(const SkyRenderer&) = delete;

    bool init(const GlContextSpec& gl, std::string& error);
    static GlslProgram program();
    void destroy();
    // towardSun: unit vector from the ground to the sun (the light's direction reversed).
    void draw(const SkyLook& sky, const Mat4& inverseViewProj, const Vec3& cameraPos, const Vec3& towardSun,
              float time);

private:
    GlShader shader_;
    GLuint vao_ = 0;
    GLint invViewProj_ = -1, cameraPos_ = -1, zenith_ = -1, horizon_ = -1, ground_ = -1;
    GLint sunColour_ = -1, sunDir_ = -1, params_ = -1, cloudColour_ = -1, time_ = -1;
};

}  // namespace lh::gfx
