// SPDX-License-Identifier: MIT
// Weather, smoke and what the wheels throw up: camera-facing billboards whose positions come from each particle's
// index, a seed and the time, all on the GPU. Nothing is stored or uploaded per particle, so an effect of any size
// costs one draw call and no memory traffic. Tyre marks are strips on the ground, all of them one draw call too.
#pragma once

#include <string>
#include <vector>

#include "engine/gl/GlShader.h"
#include "engine/scene/DrawList.h"  // ParticleDraw, GroundMark, Mat4

namespace lh::gfx {

class ParticleRenderer {
public:
    static constexpr int kMaxParticles = 20000;  // per effect
    // Tyre marks a frame draws: two vec4 uniforms each, so that with the matrix they stay within the
    // 1024 vertex uniform components every OpenGL 3.3 driver has.
    static constexpr int kMaxMarks = 120;
    static_assert(kMaxMarks >= DrawList::kMaxGroundMarks);

    ParticleRenderer() = default;
    ~ParticleRenderer();
    ParticleRenderer(const ParticleRenderer&) = delete;
    ParticleRenderer& operator=(const ParticleRenderer&) = delete;

    bool init(const GlContextSpec& gl, std::string& error);
    static GlslProgram particleProgram();
    static GlslProgram markProgram();
    void destroy();

    // Per frame, before the effects. lightLevel scales their colour so rain is not bright at night.
    void begin(const Mat4& view, const Mat4& viewProj, const Vec3& cameraPos, float time, float lightLevel);
    void draw(const ParticleDraw& effect);
    void end();
    // The frame's tyre marks over the ground (on their own: not between begin and end).
    void drawMarks(const std::vector<GroundMark>& marks, const Mat4& viewProj, float lightLevel);

private:
    GlShader shader_;
    GLuint vao_ = 0;
    GLint viewProj_ = -1, camRight_ = -1, camUp_ = -1, cameraPos_ = -1, centre_ = -1, extent_ = -1;
    GLint wind_ = -1, time_ = -1, size_ = -1, kind_ = -1, seed_ = -1, colour_ = -1, light_ = -1, velocity_ = -1;
    GlShader markShader_;
    GLint markViewProj_ = -1, markData_ = -1, markLight_ = -1;
};

}  // namespace lh::gfx
