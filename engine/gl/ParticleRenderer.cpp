// Procedural particle shading for rain, snow, dust and smoke.
#include "engine/gl/ParticleRenderer.h"

#include <algorithm>  // clamp
#include <cmath>      // fmod

namespace lh::gfx {
namespace {

const char* kVertex = R"GLSL(#version 330 core
uniform mat4 uViewProj;
uniform vec3 uCamRight, uCamUp, uCameraPos;
uniform vec3 uCentre, uExtent, uWind;
uniform float uTime, uSize;
uniform int uKind;  // 0 rain, 1 snow, 2 dust, 3 smoke
uniform uint uSeed;
out vec2 vCorner;
out float vAlpha;

uint hashu(uint x) {
    x ^= x >> 16; x *= 0x7feb352du; x ^= x >> 15; x *= 0x846ca68bu; x ^= x >> 16;
    return x;
}
float rnd(uint i, uint k) {
    return float(hashu(i * 0x9E3779B9u ^ hashu(k + uSeed * 0x85EBCA6Bu)) & 0xFFFFFFu) / 16777215.0;
}
// Keeps a world position inside the box around the centre by wrapping it round, so particles
// stay put in the world while the box follows the truck.
vec3 wrapBox(vec3 p) {
    vec3 lo = uCentre - uExtent;
    return lo + mod(p - lo, 2.0 * uExtent);
}

void main() {
    // Six vertices a particle, two triangles of its quad; one plain draw for the whole effect
    // (software GL splits an instanced draw per instance, with allocations for each).
    const int kQuad[6] = int[6](0, 1, 2, 2, 1, 3);
    uint id = uint(gl_VertexID / 6);
    int v = kQuad[gl_VertexID % 6];
    vec2 corner = vec2(float(v & 1), float((v >> 1) & 1)) * 2.0 - 1.0;
    vCorner = corner;
    vec3 base = vec3(rnd(id, 0u), rnd(id, 1u), rnd(id, 2u)) * 2.0 * uExtent;
    float t = uTime;
    vec3 p;
    vec3 offset;
    float alpha = 1.0;
    if (uKind == 0) {
        vec3 vel = vec3(uWind.x, -(9.0 + 3.0 * rnd(id, 3u)), uWind.z);
        p = wrapBox(base + vel * t);
        vec3 axis = normalize(vel);
        vec3 side = normalize(cross(axis, uCameraPos - p));
        offset = side * corner.x * 0.014 * uSize + axis * corner.y * 0.32 * uSize;
    } else if (uKind == 1) {
        vec3 vel = vec3(uWind.x * 0.5, -(0.8 + 0.6 * rnd(id, 3u)), uWind.z * 0.5);
        float ph = rnd(id, 4u) * 6.2832;
        vec3 sway = vec3(sin(t * 1.3 + ph), 0.0, cos(t * 1.1 + ph * 1.7)) * 0.35;
        p = wrapBox(base + vel * t + sway);
        float s = (0.035 + 0.03 * rnd(id, 5u)) * uSize;
        offset = (uCamRight * corner.x + uCamUp * corner.y) * s;
    } else if (uKind == 2) {
        float ph = rnd(id, 4u) * 6.2832;
        vec3 swirl = vec3(sin(t * 0.4 + ph), 0.3 * sin(t * 0.7 + ph * 2.0), cos(t * 0.5 + ph)) * 1.5;
        vec3 b = vec3(base.x, base.y * 0.35, base.z);  // dust keeps to the lower part of its box
        p = wrapBox(b + uWind * 1.5 * t + swirl);
        float s = (0.4 + 0.7 * rnd(id, 5u)) * uSize;
        offset = (uCamRight * corner.x + uCamUp * corner.y) * s;
        alpha = 0.8 + 0.2 * sin(t + ph);
    } else {
        float life = 5.0;
        float phase = fract(t / life + rnd(id, 3u));
        vec3 start = uCentre + vec3(rnd(id, 0u) - 0.5, 0.0, rnd(id, 2u) - 0.5) * 0.6;
        vec3 spread = vec3(rnd(id, 4u) - 0.5, 0.0, rnd(id, 5u) - 0.5) * 2.5 * phase;
        p = start + spread + vec3(0.0, phase * uExtent.y, 0.0) + uWind * (phase * life * 0.6);
        float s = mix(0.25, 1.6, phase) * uSize;
        offset = (uCamRight * corner.x + uCamUp * corner.y) * s;
        alpha = smoothstep(0.0, 0.08, phase) * (1.0 - phase);
    }
    if (uKind != 3) {
        vec3 rel = abs(p - uCentre) / max(uExtent, vec3(0.001));
        alpha *= 1.0 - smoothstep(0.75, 1.0, max(max(rel.x, rel.y), rel.z));
    }
    alpha *= smoothstep(0.4, 1.6, distance(p, uCameraPos));
    vAlpha = alpha;
    gl_Position = uViewProj * vec4(p + offset, 1.0);
}
)GLSL";

const char* kFragment = R"GLSL(#version 330 core
in vec2 vCorner;
in float vAlpha;
out vec4 fragColour;
uniform int uKind;
uniform vec4 uColour;
uniform float uLight;
void main() {
    float a;
    if (uKind == 0) {
        a = (1.0 - abs(vCorner.x)) * (1.0 - vCorner.y * vCorner.y);
    } else {
        float r = dot(vCorner, vCorner);
        if (r > 1.0) discard;
        a = 1.0 - r;
        a = uKind == 1 ? smoothstep(0.0, 0.5, a) : a * a;
    }
    fragColour = vec4(uColour.rgb * uLight, uColour.a * a * vAlpha);
}
)GLSL";

}  // namespace

ParticleRenderer::~ParticleRenderer() { destroy(); }

bool ParticleRenderer::init(std::string& error) {
    if (!shader_.build("particles", kVertex, kFragment, error)) return false;
    viewProj_ = shader_.uniform("uViewProj");
    camRight_ = shader_.uniform("uCamRight");
    camUp_ = shader_.uniform("uCamUp");
    cameraPos_ = shader_.uniform("uCameraPos");
    centre_ = shader_.uniform("uCentre");
    extent_ = shader_.uniform("uExtent");
    wind_ = shader_.uniform("uWind");
    time_ = shader_.uniform("uTime");
    size_ = shader_.uniform("uSize");
    kind_ = shader_.uniform("uKind");
    seed_ = shader_.uniform("uSeed");
    colour_ = shader_.uniform("uColour");
    light_ = shader_.uniform("uLight");
    glGenVertexArrays(1, &vao_);
    return true;
}

void ParticleRenderer::destroy() {
    if (vao_ != 0) glDeleteVertexArrays(1, &vao_);
    vao_ = 0;
    shader_.destroy();
}

void ParticleRenderer::begin(const Mat4& view, const Mat4& viewProj, const Vec3& cameraPos, float time,
                             float lightLevel) {
    shader_.use();
    glUniformMatrix4fv(viewProj_, 1, GL_FALSE, viewProj.m);
    // The view matrix's rows are the camera's right and up in world space.
    glUniform3f(camRight_, view.at(0, 0), view.at(0, 1), view.at(0, 2));
    glUniform3f(camUp_, view.at(1, 0), view.at(1, 1), view.at(1, 2));
    glUniform3f(cameraPos_, cameraPos.x, cameraPos.y, cameraPos.z);
    // Wrap the clock so the float keeps its precision in a long session (every effect's motion
    // repeats over far shorter periods than this).
    glUniform1f(time_, static_cast<float>(std::fmod(static_cast<double>(time), 3600.0)));
    glUniform1f(light_, lightLevel);
    glBindVertexArray(vao_);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
}

void ParticleRenderer::draw(const ParticleDraw& e) {
    const int count = std::clamp(e.count, 0, kMaxParticles);
    if (count == 0 || e.opacity <= 0) return;
    Rgba c;
    int kind = 0;
    switch (e.kind) {
        case ParticleKind::Rain:
            kind = 0;
            c = Rgba{0.72f, 0.78f, 0.88f, 0.5f};
            break;
        case ParticleKind::Snow:
            kind = 1;
            c = Rgba{1.0f, 1.0f, 1.0f, 0.95f};
            break;
        case ParticleKind::Dust:
            kind = 2;
            c = Rgba{0.74f, 0.62f, 0.44f, 0.16f};
            break;
        case ParticleKind::Smoke:
            kind = 3;
            c = Rgba{0.52f, 0.52f, 0.54f, 0.5f};
            break;
    }
    glUniform1i(kind_, kind);
    glUniform4f(colour_, c.r, c.g, c.b, c.a * std::clamp(e.opacity, 0.0f, 1.0f));
    glUniform3f(centre_, e.centre.x, e.centre.y, e.centre.z);
    glUniform3f(extent_, std::max(e.extent.x, 0.01f), std::max(e.extent.y, 0.01f), std::max(e.extent.z, 0.01f));
    glUniform3f(wind_, e.wind.x, e.wind.y, e.wind.z);
    glUniform1f(size_, e.size);
    glUniform1ui(seed_, e.seed);
    glDrawArrays(GL_TRIANGLES, 0, 6 * count);
}

void ParticleRenderer::end() {
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glEnable(GL_CULL_FACE);
}

}  // namespace lh::gfx
