// SPDX-License-Identifier: MIT
// Procedural particle shading for rain, snow, dust and smoke.
#include "engine/gl/ParticleRenderer.h"

#include <algorithm>  // clamp
#include <cmath>      // fmod
#include <cstddef>    // ptrdiff_t
#include <iterator>   // size

namespace lh::gfx {
namespace {

// Draws weather, smoke, wheel spray and tyre marks without vertex buffers: the vertex shaders
// build each quad from gl_VertexID and uniforms. A particle has no stored state; its place is a
// function of its number, the seed and the time, so the same inputs give the same picture. After
// init(), begin() sets the program, camera and blend state, draw() runs once per effect and relies
// on that state, and end() puts the state back. drawMarks() stands alone, with its own program and
// state changes.
const char* kVertex = R"GLSL(
uniform mat4 uViewProj;
uniform vec3 uCamRight, uCamUp, uCameraPos;
uniform vec3 uCentre, uExtent, uWind, uVelocity;
uniform float uTime, uSize;
uniform int uKind;  // 0 rain, 1 snow, 2 dust, 3 smoke; a wheel's: 4 dust, 5 splash, 6 mud, 7 snow spray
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
    } else if (uKind >= 4) {
        // Thrown up by a wheel: a particle born `age` seconds ago started where the wheel was
        // then (behind it, at its velocity), across the tyre's width, and flew from there.
        float life = uKind == 4 ? 1.8 : uKind == 5 ? 0.9 : uKind == 6 ? 0.75 : 1.2;
        float phase = fract(t / life + rnd(id, 3u));
        float age = phase * life;
        vec3 born = uCentre - uVelocity * age + vec3(rnd(id, 0u) - 0.5, 0.0, rnd(id, 2u) - 0.5) * 2.0 * uExtent;
        vec3 side = vec3(rnd(id, 4u) - 0.5, 0.0, rnd(id, 6u) - 0.5);
        float up = rnd(id, 5u);
        float s;
        if (uKind == 4 || uKind == 7) {
            // Dust and powder snow: a puff that rises, spreads and slows in the air.
            float drag = uKind == 4 ? 1.6 : 2.2;
            float gone = (1.0 - exp(-drag * age)) / drag;
            vec3 v0 = side * (uKind == 4 ? 2.6 : 3.0) + vec3(0.0, uKind == 4 ? 0.9 + 1.8 * up : 1.0 + 2.0 * up, 0.0);
            p = born + v0 * gone + uWind * age * 0.5 - vec3(0.0, uKind == 7 ? 1.2 * age * age : 0.0, 0.0);
            s = (uKind == 4 ? mix(0.4, 1.9, sqrt(phase)) : mix(0.12, 0.7, sqrt(phase))) * (0.7 + 0.6 * rnd(id, 7u));
            alpha = smoothstep(0.0, 0.08, phase) * (1.0 - phase) * (1.0 - phase);
        } else {
            // Water and mud: drops thrown up and out that fall back under gravity.
            vec3 v0 = side * (uKind == 5 ? 5.0 : 3.5) + vec3(0.0, uKind == 5 ? 2.0 + 3.0 * up : 1.5 + 2.0 * up, 0.0);
            p = born + v0 * age - vec3(0.0, 4.9 * age * age, 0.0);
            s = (uKind == 5 ? 0.07 + 0.12 * rnd(id, 7u) : 0.08 + 0.1 * rnd(id, 7u)) * (1.0 + phase);
            // One drop in four is spray: larger and fainter.
            if (rnd(id, 8u) < 0.25) s *= 3.5;
            alpha = smoothstep(0.0, 0.05, phase) * (1.0 - phase * phase);
            alpha *= step(uCentre.y - 0.3, p.y);  // gone once it falls back in
        }
        s *= uSize;
        offset = (uCamRight * corner.x + uCamUp * corner.y) * s;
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
    if (uKind < 3) {
        vec3 rel = abs(p - uCentre) / max(uExtent, vec3(0.001));
        alpha *= 1.0 - smoothstep(0.75, 1.0, max(max(rel.x, rel.y), rel.z));
    }
    // A wheel's puffs drift back past the chase camera, where each would fill the screen: they
    // fade out a few metres before it.
    alpha *= uKind >= 4 ? smoothstep(2.5, 5.0, distance(p, uCameraPos)) : smoothstep(0.4, 1.6, distance(p, uCameraPos));
    vAlpha = alpha;
    gl_Position = uViewProj * vec4(p + offset, 1.0);
    // An unseen particle is moved outside the view, so it costs no pixels.
    if (alpha < 0.004) gl_Position = vec4(2.0, 2.0, 2.0, 1.0);
}
)GLSL";

// Rain is a streak that fades towards its sides and ends; the other kinds are discs cut out of the
// quad, with nothing drawn beyond radius 1. At corner (0.5, 0.5) the squared radius is 0.5,
// leaving 0.5: snow, splash and mud turn that into 1.0 for a firm drop, while dust, smoke and snow
// spray square it to 0.25 for a soft puff.
const char* kFragment = R"GLSL(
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
        a = (uKind == 1 || uKind == 5 || uKind == 6) ? smoothstep(0.0, 0.5, a) : a * a;
    }
    fragColour = vec4(uColour.rgb * uLight, uColour.a * a * vAlpha);
}
)GLSL";

// Tyre marks: each strip two triangles between its ends, across its width, just above the ground;
// the strips come in a uniform array, so all of them are one plain draw.
const char* kMarkVertex = R"GLSL(
uniform mat4 uViewProj;
uniform vec4 uMarks[240];  // per mark: (from, width), (to, opacity)
out float vAcross;
out float vAlpha;
void main() {
    const int kQuad[6] = int[6](0, 1, 2, 2, 1, 3);
    int id = gl_VertexID / 6;
    int v = kQuad[gl_VertexID % 6];
    vec4 a = uMarks[id * 2];
    vec4 b = uMarks[id * 2 + 1];
    vec3 dir = b.xyz - a.xyz;
    vec3 side = cross(dir, vec3(0.0, 1.0, 0.0));
    side = dot(side, side) > 1e-6 ? normalize(side) : vec3(1.0, 0.0, 0.0);
    float across = float(v & 1) * 2.0 - 1.0;
    vec3 p = ((v >> 1) == 0 ? a.xyz : b.xyz) + side * across * a.w * 0.5 + vec3(0.0, 0.04, 0.0);
    vAcross = across;
    vAlpha = b.w;
    gl_Position = uViewProj * vec4(p, 1.0);
}
)GLSL";

// The fourth power keeps the strip nearly even and drops only near the edges: halfway out the
// factor is still 0.94, and at the edge it is 0.
const char* kMarkFragment = R"GLSL(
in float vAcross;
in float vAlpha;
out vec4 fragColour;
uniform float uLight;
void main() {
    // Darkest along the middle of the tread, soft at its edges.
    float a = 1.0 - vAcross * vAcross * vAcross * vAcross;
    fragColour = vec4(vec3(0.06, 0.055, 0.05) * uLight, 0.6 * a * vAlpha);
}
)GLSL";

}  // namespace

ParticleRenderer::~ParticleRenderer() { destroy(); }

// Static, so the list of all programs can name it without an instance, and init() builds from the
// same description.
GlslProgram ParticleRenderer::particleProgram() { return {"particles", {}, {kVertex}, {kFragment}}; }
GlslProgram ParticleRenderer::markProgram() { return {"tyre marks", {}, {kMarkVertex}, {kMarkFragment}}; }

// Stops at the first program that fails, with its message in error. The vertex array is created
// last, so a failed first init() leaves it at zero, and destroy() copes with whatever was built.
bool ParticleRenderer::init(const GlContextSpec& gl, std::string& error) {
    if (!shader_.build(particleProgram(), gl, error)) return false;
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
    // The location is -1 if the compiler found the uniform unused, and setting it then has no
    // effect.
    seed_ = shader_.uniform("uSeed");
    colour_ = shader_.uniform("uColour");
    light_ = shader_.uniform("uLight");
    velocity_ = shader_.uniform("uVelocity");
    if (!markShader_.build(markProgram(), gl, error)) return false;
    markViewProj_ = markShader_.uniform("uViewProj");
    markData_ = markShader_.uniform("uMarks");
    markLight_ = markShader_.uniform("uLight");
    // It holds no attributes, but a core profile refuses to draw unless some vertex array is
    // bound. Both programs share it.
    glGenVertexArrays(1, &vao_);
    return true;
}

// Needs the GL context to be current still. Names are cleared, so the destructor can run it again
// after an explicit call.
void ParticleRenderer::destroy() {
    if (vao_ != 0) glDeleteVertexArrays(1, &vao_);
    vao_ = 0;
    shader_.destroy();
    markShader_.destroy();
}

// Sets what all effects of the frame share; draw() adds only what differs between them.
// drawMarks() switches program and turns blending off, so a draw() after it needs a new begin().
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
    // Depth writes are off so that overlapping transparent quads do not cut holes in each other.
    glDepthMask(GL_FALSE);
    // A rain quad's winding depends on where the camera is, so culling could drop visible streaks.
    glDisable(GL_CULL_FACE);
}

void ParticleRenderer::draw(const ParticleDraw& e) {
    // A negative count becomes zero, and a large one is cut to the limit.
    const int count = std::clamp(e.count, 0, kMaxParticles);
    if (count == 0 || e.opacity <= 0) return;
    // Each kind's colour and opacity; the shader's kind number is the kind's place in the list.
    static constexpr Rgba kColours[] = {
        {0.72f, 0.78f, 0.88f, 0.5f},   // rain
        {1.0f, 1.0f, 1.0f, 0.95f},     // snow
        {0.74f, 0.62f, 0.44f, 0.16f},  // dust
        {0.52f, 0.52f, 0.54f, 0.5f},   // smoke
        {0.86f, 0.78f, 0.64f, 0.5f},   // a wheel's dust
        {0.82f, 0.89f, 0.95f, 0.7f},   // a splash
        {0.29f, 0.21f, 0.13f, 0.9f},   // a mud splash
        {0.96f, 0.97f, 1.0f, 0.55f},   // snow spray
    };
    const int kind = static_cast<int>(e.kind);
    // Keeps an unexpected enum value from reading past the table. A new kind needs a row here and
    // a matching branch in both shaders.
    if (kind < 0 || kind >= static_cast<int>(std::size(kColours))) return;
    const Rgba c = kColours[kind];
    glUniform1i(kind_, kind);
    // The opacity scales the kind's own alpha: dust at 0.16 with opacity 0.5 is drawn at 0.08
    // before the shader's fades.
    glUniform4f(colour_, c.r, c.g, c.b, c.a * std::clamp(e.opacity, 0.0f, 1.0f));
    // For rain, snow and dust this is the middle of the wrapping box, for smoke its source, and
    // for the wheel kinds the point where drops are born.
    glUniform3f(centre_, e.centre.x, e.centre.y, e.centre.z);
    // The shader wraps positions with a modulo of twice the extent, which must not be zero. With
    // centre 10 and extent 5 the box runs from 5 to 15, so a particle at 17 reappears at 7.
    glUniform3f(extent_, std::max(e.extent.x, 0.01f), std::max(e.extent.y, 0.01f), std::max(e.extent.z, 0.01f));
    glUniform3f(wind_, e.wind.x, e.wind.y, e.wind.z);
    glUniform1f(size_, e.size);
    // The uniform is unsigned, and GL rejects a signed call for it. Effects of one kind with
    // different seeds scatter their particles differently.
    glUniform1ui(seed_, e.seed);
    // Only the wheel kinds read this. A particle of age 0.5 behind a wheel moving at 10 units a
    // second starts 5 units back along its path.
    glUniform3f(velocity_, e.velocity.x, e.velocity.y, e.velocity.z);
    // Six vertices make one particle. Vertex 13 is particle 2, entry 1 of the quad table, which
    // gives corner (1, -1).
    glDrawArrays(GL_TRIANGLES, 0, 6 * count);
}

// Packs the marks into one uniform array and draws them in a single call. An empty list returns
// before any GL state is touched, and marks past kMaxMarks are left out from the end of the list.
void ParticleRenderer::drawMarks(const std::vector<GroundMark>& marks, const Mat4& viewProj, float lightLevel) {
    const int count = std::min(static_cast<int>(marks.size()), kMaxMarks);
    if (count == 0) return;
    // Eight floats are two vec4 per mark. The shader's array has 240 vec4, room for 120 marks, so
    // kMaxMarks must not go above that unless the array grows too.
    float data[kMaxMarks * 8];
    for (int i = 0; i < count; ++i) {
        const GroundMark& m = marks[static_cast<size_t>(i)];
        // Mark 2 fills floats 16 to 23, which the shader reads as uMarks[4] and uMarks[5].
        float* d = data + static_cast<std::ptrdiff_t>(i) * 8;
        // The width is split to both sides of the line, so 0.3 reaches 0.15 each way. A mark with
        // no horizontal length has no sideways direction, and the shader then uses the x axis.
        d[0] = m.from.x, d[1] = m.from.y, d[2] = m.from.z, d[3] = m.width;
        d[4] = m.to.x, d[5] = m.to.y, d[6] = m.to.z, d[7] = std::clamp(m.opacity, 0.0f, 1.0f);
    }
    markShader_.use();
    glUniformMatrix4fv(markViewProj_, 1, GL_FALSE, viewProj.m);
    // The count is in vec4, hence two per mark; entries beyond it keep old values that the draw
    // call does not reach.
    glUniform4fv(markData_, count * 2, data);
    glUniform1f(markLight_, lightLevel);
    glBindVertexArray(vao_);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Negative offsets pull the strips towards the viewer in depth, so they win against the ground
    // they lie almost flush with.
    glPolygonOffset(-1.0f, -2.0f);
    glDrawArrays(GL_TRIANGLES, 0, 6 * count);
    glDisable(GL_POLYGON_OFFSET_FILL);
    // Sets fixed values rather than the earlier ones: depth writes on, blending off, culling on.
    // Code that draws next can count on these.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glEnable(GL_CULL_FACE);
}

// Undoes the state from begin() to the same fixed values as drawMarks(). Without it, opaque
// drawing afterwards would leave no depth. The program and vertex array stay bound.
void ParticleRenderer::end() {
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glEnable(GL_CULL_FACE);
}

}  // namespace lh::gfx
