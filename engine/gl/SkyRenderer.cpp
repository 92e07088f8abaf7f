// SPDX-License-Identifier: MIT
// Procedural sky shading.
#include "engine/gl/SkyRenderer.h"

namespace lh::gfx {
namespace {

// Paints the whole sky with one draw call and no vertex buffer: a single triangle covers the
// screen, and the fragment shader turns each pixel into a view direction, then layers gradient,
// sun glow, stars, clouds and sun disc. init looks the uniforms up once and draw sends all of them
// on each call, so no look carries over between frames. Both need a current GL context, and draw
// does nothing until the shader is valid.
const char* kVertex = R"GLSL(
out vec2 vNdc;
void main() {
    // One triangle that covers the screen, at the far plane.
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vNdc = p;
    gl_Position = vec4(p, 1.0, 1.0);
}
)GLSL";

// The pixel is unprojected at the far plane, and the camera position subtracted to get the
// direction. Below the horizon the ground colour is full from dir.y = -1/3 down. A star appears in
// a cell of the 160-fold direction grid when its hash passes 1 - 0.035 * stars, so about 3.5% of
// cells at stars = 1. The four noise octaves weigh 0.5 + 0.25 + 0.125 + 0.0625 = 0.9375, hence
// that divisor. Cloud cover moves the noise threshold: 0.45 to 0.85 at cover 0.5, 0.05 to 0.45 at
// cover 1. Adding 0.12 to h keeps the cloud coordinates finite at the horizon.
const char* kFragment = R"GLSL(
in vec2 vNdc;
out vec4 fragColour;
uniform mat4 uInvViewProj;
uniform vec3 uCameraPos;
uniform vec3 uZenith, uHorizon, uGround, uSunColour, uCloudColour, uSunDir;
uniform vec4 uParams;  // sun size, sun glow, stars, clouds
uniform float uTime;

uint hashu(uint x) {
    x ^= x >> 16; x *= 0x7feb352du; x ^= x >> 15; x *= 0x846ca68bu; x ^= x >> 16;
    return x;
}
float hash3(vec3 c) {
    ivec3 i = ivec3(c);
    return float(hashu(uint(i.x) * 73856093u ^ uint(i.y) * 19349663u ^ uint(i.z) * 83492791u) & 0xFFFFFFu) / 16777215.0;
}
float hash2(vec2 c) { return hash3(vec3(c, 17.0)); }
float valueNoise(vec2 p) {
    vec2 i = floor(p), f = fract(p);
    vec2 u = f * f * (3.0 - 2.0 * f);
    return mix(mix(hash2(i), hash2(i + vec2(1, 0)), u.x), mix(hash2(i + vec2(0, 1)), hash2(i + vec2(1, 1)), u.x), u.y);
}
float fbm(vec2 p) {
    float s = 0.0, a = 0.5;
    for (int o = 0; o < 4; ++o) { s += a * valueNoise(p); p = p * 2.03 + vec2(7.1, 3.7); a *= 0.5; }
    return s / 0.9375;
}

void main() {
    vec4 w = uInvViewProj * vec4(vNdc, 1.0, 1.0);
    vec3 dir = normalize(w.xyz / w.w - uCameraPos);
    float h = dir.y;
    vec3 col = h >= 0.0 ? mix(uHorizon, uZenith, pow(h, 0.5))
                        : mix(uHorizon, uGround, pow(min(-h * 3.0, 1.0), 0.7));

    float cosSun = dot(dir, uSunDir);
    float ang = acos(clamp(cosSun, -1.0, 1.0));
    float size = uParams.x;
    if (size > 0.0) {
        float halo = exp(-ang * ang / (size * size * 30.0)) * 0.8 + pow(max(cosSun, 0.0), 8.0) * 0.35;
        col += uSunColour * halo * uParams.y * smoothstep(-0.1, 0.02, h);
    }

    float stars = uParams.z;
    if (stars > 0.0 && h > 0.0) {
        vec3 g = dir * 160.0;
        vec3 cell = floor(g);
        float r = hash3(cell);
        float d = length(fract(g) - 0.5);
        float twinkle = 0.7 + 0.3 * sin(uTime * (1.5 + r * 3.0) + r * 40.0);
        float star = step(1.0 - 0.035 * stars, r) * smoothstep(0.28, 0.0, d) * twinkle;
        col += vec3(star) * smoothstep(0.0, 0.3, h);
    }

    float cover = uParams.w;
    if (cover > 0.0 && h > 0.0) {
        vec2 uv = dir.xz / (h + 0.12) * 0.9 + vec2(uTime * 0.006, uTime * 0.002);
        float n = fbm(uv);
        float c = smoothstep(1.0 - cover * 0.8 - 0.15, 1.0 - cover * 0.8 + 0.25, n);
        c *= smoothstep(0.0, 0.18, h);
        vec3 cloud = uCloudColour * (0.78 + 0.3 * n) + uSunColour * 0.15 * pow(max(cosSun, 0.0), 4.0);
        col = mix(col, cloud, c * 0.85);
    }

    // The disc goes over the clouds' thin edges but not through thick cloud.
    if (size > 0.0) {
        float disc = 1.0 - smoothstep(size * 0.8, size, ang);
        col = mix(col, uSunColour * 1.15, disc * smoothstep(-0.02, 0.02, h));
    }
    fragColour = vec4(col, 1.0);
}
)GLSL";

void set3(GLint loc, const Rgba& c) { glUniform3f(loc, c.r, c.g, c.b); }

}  // namespace

SkyRenderer::~SkyRenderer() { destroy(); }

GlslProgram SkyRenderer::program() { return {"sky", {}, {kVertex}, {kFragment}}; }

bool SkyRenderer::init(const GlContextSpec& gl, std::string& error) {
    if (!shader_.build(program(), gl, error)) return false;
    invViewProj_ = shader_.uniform("uInvViewProj");
    cameraPos_ = shader_.uniform("uCameraPos");
    zenith_ = shader_.uniform("uZenith");
    horizon_ = shader_.uniform("uHorizon");
    ground_ = shader_.uniform("uGround");
    sunColour_ = shader_.uniform("uSunColour");
    cloudColour_ = shader_.uniform("uCloudColour");
    sunDir_ = shader_.uniform("uSunDir");
    params_ = shader_.uniform("uParams");
    time_ = shader_.uniform("uTime");
    // Holds no attributes, but a core profile refuses to draw without a vertex array bound.
    glGenVertexArrays(1, &vao_);
    return true;
}

void SkyRenderer::destroy() {
    if (vao_ != 0) glDeleteVertexArrays(1, &vao_);
    vao_ = 0;
    shader_.destroy();
}

// inverseViewProj and cameraPos must belong to the same camera, or the directions come out wrong.
// towardSun must have unit length, since the shader takes its dot product as a cosine without
// normalizing it.
void SkyRenderer::draw(const SkyLook& sky, const Mat4& inverseViewProj, const Vec3& cameraPos, const Vec3& towardSun,
                       float time) {
    if (!shader_.valid()) return;
    shader_.use();
    glUniformMatrix4fv(invViewProj_, 1, GL_FALSE, inverseViewProj.m);
    glUniform3f(cameraPos_, cameraPos.x, cameraPos.y, cameraPos.z);
    set3(zenith_, sky.zenith);
    set3(horizon_, sky.horizon);
    set3(ground_, sky.ground);
    set3(sunColour_, sky.sunColour);
    set3(cloudColour_, sky.cloudColour);
    glUniform3f(sunDir_, towardSun.x, towardSun.y, towardSun.z);
    // Packed in the order the shader unpacks: x size, y glow, z stars, w clouds. A size, stars or
    // clouds value of 0 skips that layer.
    glUniform4f(params_, sky.sunSize, sky.sunGlow, sky.stars, sky.clouds);
    glUniform1f(time_, time);
    glBindVertexArray(vao_);
    // Vertices 0, 1 and 2 land at (-1,-1), (3,-1) and (-1,3), which contains the whole screen.
    // Their depth is the far value 1, so with depth testing on, the comparison must accept
    // equality to show over a buffer cleared to 1.
    glDrawArrays(GL_TRIANGLES, 0, 3);
}

}  // namespace lh::gfx
