// SPDX-License-Identifier: MIT
// Shared lighting GLSL and its uniforms.
#include "engine/gl/LitShading.h"

#include <algorithm>  // max, min

namespace lh::gfx {

// Turns a draw list into plain lighting numbers, holds the GLSL that uses them and sends them to a
// shader's uniforms. from() runs on the list and clamps values the GLSL divides by or compares;
// locate() stores a linked program's uniform locations, and apply() writes the numbers there with
// that program in use. The shadow fields are not set by from(): they keep their defaults, shadows
// off, until a caller fills them in. The packing of lamps and fog into four-float groups must
// match on both sides.
FrameLighting FrameLighting::from(const DrawList& list) {
    FrameLighting l;
    l.cameraPos = list.camera.position;
    l.lightDir = gfx::normalize(list.light.direction);
    // A unit vector has length 1, so a clearly shorter result means the direction could not be
    // normalised; straight down takes its place.
    if (gfx::length(l.lightDir) < 0.5f) l.lightDir = Vec3{0, -1, 0};
    // A negative intensity would subtract light, so it counts as zero. Colour 0.5 at intensity 2
    // gives 1.0.
    const float li = std::max(list.light.intensity, 0.0f);
    l.lightRgb[0] = list.light.colour.r * li;
    l.lightRgb[1] = list.light.colour.g * li;
    l.lightRgb[2] = list.light.colour.b * li;
    if (li <= 0.001f) {
        // The sun is off: the sky still lights the scene softly from above.
        l.lightDir = Vec3{0, -1, 0};
        l.lightRgb[0] = list.sky.skyFill.r;
        l.lightRgb[1] = list.sky.skyFill.g;
        l.lightRgb[2] = list.sky.skyFill.b;
    }
    l.skyZenith[0] = list.sky.zenith.r;
    l.skyZenith[1] = list.sky.zenith.g;
    l.skyZenith[2] = list.sky.zenith.b;
    l.skyHorizon[0] = list.sky.horizon.r;
    l.skyHorizon[1] = list.sky.horizon.g;
    l.skyHorizon[2] = list.sky.horizon.b;
    // Lamps past the limit are dropped in list order, so the caller decides which ones matter by
    // placing them first.
    l.lampCount = std::min<int>(static_cast<int>(list.lights.size()), DrawList::kMaxLocalLights);
    for (int i = 0; i < l.lampCount; ++i) {
        const LocalLight& lamp = list.lights[static_cast<std::size_t>(i)];
        const Vec3 d = gfx::normalize(lamp.direction);
        // The shader divides by the squared range, so a range of zero must not get through.
        const float p[4] = {lamp.position.x, lamp.position.y, lamp.position.z, std::max(lamp.range, 0.01f)};
        const float dir[4] = {d.x, d.y, d.z, lamp.cosOuter};
        // The fourth value is the inner cone's cosine, kept above the outer one because smoothstep
        // is undefined when its edges meet: inner 0.9 with outer 0.9 becomes 0.901. A point
        // light's outer value of -2 makes the shader skip the cone.
        const float rgb[4] = {lamp.colour.r, lamp.colour.g, lamp.colour.b,
                              std::max(lamp.cosInner, lamp.cosOuter + 0.001f)};
        for (int k = 0; k < 4; ++k) {
            l.lampPos[i][k] = p[k];
            l.lampDir[i][k] = dir[k];
            l.lampRgb[i][k] = rgb[k];
        }
    }
    const float ai = std::max(list.ambientIntensity, 0.0f);
    l.ambientSky[0] = list.sky.ambientSky.r * ai;
    l.ambientSky[1] = list.sky.ambientSky.g * ai;
    l.ambientSky[2] = list.sky.ambientSky.b * ai;
    l.ambientGround[0] = list.sky.ambientGround.r * ai;
    l.ambientGround[1] = list.sky.ambientGround.g * ai;
    l.ambientGround[2] = list.sky.ambientGround.b * ai;
    const FogSettings& f = list.fog;
    l.fogColour[0] = f.colour.r;
    l.fogColour[1] = f.colour.g;
    l.fogColour[2] = f.colour.b;
    // With fog disabled the parameters stay zero, and mode 0 makes applyFog return the colour
    // unchanged.
    if (f.enabled) {
        // The mode travels as a float, and the shader tells the modes apart at 0.5, 1.5 and 2.5,
        // halfway between these numbers.
        l.fogParams[0] = f.mode == FogSettings::Mode::Linear        ? 1.0f
                         : f.mode == FogSettings::Mode::Exponential ? 2.0f
                                                                    : 3.0f;
        l.fogParams[1] = f.start;
        // Linear fog divides by end minus start; the gap keeps that above zero even when the two
        // are equal or swapped.
        l.fogParams[2] = std::max(f.end, f.start + 0.01f);
        l.fogParams[3] = f.density;
    }
    return l;
}

// Returned as text to be placed ahead of a shader's own body. The lamp arrays are written with 8
// entries, so DrawList::kMaxLocalLights must not exceed that. Uniform names here must match those
// in locate(); a misspelt one yields -1 and its value is silently ignored.
const char* LitShading::glsl() {
    // A shadow is the mean of nine depth comparisons, so three lit ones out of nine give about
    // 0.33; points outside the map count as lit. Linear fog from 50 to 150 keeps half the colour
    // at distance 100. A lamp at half its range still gives 1 - 0.25 = 0.75 of its light. softClip
    // leaves values up to 0.8 alone and maps 1.0 to about 0.93. Full emissive returns the albedo
    // unlit, with fog still applied.
    return R"GLSL(
uniform vec3 uCameraPos;
uniform vec3 uLightDir;
uniform vec3 uLightRgb;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform vec3 uFogColour;
uniform vec4 uFogParams;
uniform sampler2DShadow uShadowMap;
uniform float uShadowOn;
uniform mat4 uLightViewProj;
uniform float uShadowTexel;
uniform float uShadowOffset;
uniform vec3 uSkyZenith;
uniform vec3 uSkyHorizon;
uniform int uLampCount;
uniform vec4 uLampPos[8];
uniform vec4 uLampDir[8];
uniform vec4 uLampRgb[8];

float shadowAt(vec3 worldPos, vec3 n) {
    if (uShadowOn < 0.5) return 1.0;
    vec4 sp = uLightViewProj * vec4(worldPos + n * uShadowOffset, 1.0);
    vec3 p = sp.xyz / sp.w * 0.5 + 0.5;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
    float s = 0.0;
    for (int y = -1; y <= 1; ++y)
        for (int x = -1; x <= 1; ++x)
            s += texture(uShadowMap, vec3(p.xy + vec2(x, y) * uShadowTexel, p.z - 0.0004));
    s /= 9.0;
    // Fade out towards the edge of the map instead of ending in a hard line.
    vec2 e = abs(p.xy * 2.0 - 1.0);
    return mix(s, 1.0, smoothstep(0.8, 1.0, max(e.x, e.y)));
}

vec3 applyFog(vec3 c, vec3 worldPos) {
    float mode = uFogParams.x;
    if (mode < 0.5) return c;
    float d = distance(worldPos, uCameraPos);
    float keep;
    if (mode < 1.5) keep = clamp((uFogParams.z - d) / (uFogParams.z - uFogParams.y), 0.0, 1.0);
    else if (mode < 2.5) keep = exp(-uFogParams.w * d);
    else { float k = uFogParams.w * d; keep = exp(-k * k); }
    return mix(uFogColour, c, keep);
}

// Bright sunlit colours roll off smoothly instead of clipping flat at white.
vec3 softClip(vec3 c) {
    vec3 over = max(c - 0.8, 0.0);
    return min(c, 0.8) + 0.2 * (1.0 - exp(-over / 0.2));
}

// The lamps at a point. A headlight meets the road at a grazing angle, so the lamps' light
// wraps further round than the sun's: the road ahead reads as lit, not as a faint stripe.
vec3 lampLight(vec3 n, vec3 worldPos) {
    vec3 sum = vec3(0.0);
    for (int i = 0; i < uLampCount; ++i) {
        vec3 d = uLampPos[i].xyz - worldPos;
        float range = uLampPos[i].w;
        float dist2 = dot(d, d);
        if (dist2 >= range * range) continue;
        float dist = sqrt(dist2);
        vec3 l = d / max(dist, 1e-4);
        float fall = 1.0 - dist2 / (range * range);
        float cone = 1.0;
        if (uLampDir[i].w > -1.5) cone = smoothstep(uLampDir[i].w, uLampRgb[i].w, dot(-l, uLampDir[i].xyz));
        float ndl = clamp(dot(n, l) * 8.0, 0.0, 1.0);
        sum += uLampRgb[i].rgb * (ndl * fall * cone);
    }
    return sum;
}

vec3 litGlossy(vec3 albedo, vec3 n, vec3 worldPos, float emissive, float gloss) {
    n = normalize(n);
    float ndl = max(dot(n, -uLightDir), 0.0);
    float sh = ndl > 0.0 ? shadowAt(worldPos, n) : 1.0;
    vec3 ambient = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);
    vec3 light = ambient + uLightRgb * (ndl * sh);
    // A branch, not a ?: (which software GL may evaluate on both sides): days pay nothing.
    if (uLampCount > 0) light += lampLight(n, worldPos);
    vec3 c = albedo * light;
    if (gloss > 0.0) {
        // Wet and polished surfaces: a tight sun highlight and the sky mirrored at a glance.
        vec3 v = normalize(uCameraPos - worldPos);
        vec3 h = normalize(v - uLightDir);
        float spec = pow(max(dot(n, h), 0.0), mix(12.0, 120.0, gloss)) * gloss * sh * ndl;
        float fresnel = pow(1.0 - max(dot(n, v), 0.0), 4.0);
        vec3 r = reflect(-v, n);
        vec3 sky = mix(uSkyHorizon, uSkyZenith, clamp(r.y, 0.0, 1.0));
        c = mix(c, sky, fresnel * gloss * 0.8) + uLightRgb * spec;
    }
    c = mix(softClip(c), albedo, emissive);
    return applyFog(c, worldPos);
}

vec3 litColour(vec3 albedo, vec3 n, vec3 worldPos, float emissive) {
    return litGlossy(albedo, n, worldPos, emissive, 0.0);
}
)GLSL";
}

// Locations belong to one linked program, so this must run again after each rebuild. For the lamp
// arrays, the bare name gives the location of the first element.
void LitShading::locate(const GlShader& s) {
    cameraPos_ = s.uniform("uCameraPos");
    lightDir_ = s.uniform("uLightDir");
    lightRgb_ = s.uniform("uLightRgb");
    ambientSky_ = s.uniform("uAmbientSky");
    ambientGround_ = s.uniform("uAmbientGround");
    fogColour_ = s.uniform("uFogColour");
    fogParams_ = s.uniform("uFogParams");
    shadowOn_ = s.uniform("uShadowOn");
    lightViewProj_ = s.uniform("uLightViewProj");
    shadowTexel_ = s.uniform("uShadowTexel");
    shadowOffset_ = s.uniform("uShadowOffset");
    skyZenith_ = s.uniform("uSkyZenith");
    skyHorizon_ = s.uniform("uSkyHorizon");
    lampCount_ = s.uniform("uLampCount");
    lampPos_ = s.uniform("uLampPos");
    lampDir_ = s.uniform("uLampDir");
    lampRgb_ = s.uniform("uLampRgb");
    s.bindSampler("uShadowMap", kShadowUnit);
}

// A uniform the program does not use has location -1, and GL ignores writes to it, so one apply()
// serves shaders that use only part of the lighting.
void LitShading::apply(const FrameLighting& l) const {
    glUniform3f(cameraPos_, l.cameraPos.x, l.cameraPos.y, l.cameraPos.z);
    glUniform3f(lightDir_, l.lightDir.x, l.lightDir.y, l.lightDir.z);
    glUniform3fv(lightRgb_, 1, l.lightRgb);
    glUniform3fv(ambientSky_, 1, l.ambientSky);
    glUniform3fv(ambientGround_, 1, l.ambientGround);
    glUniform3fv(fogColour_, 1, l.fogColour);
    glUniform4fv(fogParams_, 1, l.fogParams);
    glUniform1f(shadowOn_, l.shadowsOn ? 1.0f : 0.0f);
    // GL_FALSE means the matrix is passed without transposing, so its floats must already be in
    // column order.
    glUniformMatrix4fv(lightViewProj_, 1, GL_FALSE, l.lightViewProj.m);
    glUniform1f(shadowTexel_, l.shadowTexel);
    glUniform1f(shadowOffset_, l.shadowNormalOffset);
    glUniform3fv(skyZenith_, 1, l.skyZenith);
    glUniform3fv(skyHorizon_, 1, l.skyHorizon);
    glUniform1i(lampCount_, l.lampCount);
    // Only the filled rows are sent: three lamps are three vec4, or 12 floats, per array. With no
    // lamps the old array contents stay, which does no harm because the shader's loop stops at the
    // count.
    if (l.lampCount > 0) {
        glUniform4fv(lampPos_, l.lampCount, &l.lampPos[0][0]);
        glUniform4fv(lampDir_, l.lampCount, &l.lampDir[0][0]);
        glUniform4fv(lampRgb_, l.lampCount, &l.lampRgb[0][0]);
    }
}

}  // namespace lh::gfx
