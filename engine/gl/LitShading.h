// SPDX-License-Identifier: MIT
// The lighting every lit surface shares (meshes and terrain): one directional light with soft
// shadow-map shadows, up to eight lamps (spot and point lights, no shadows), a two-colour
// ambient scaled by the scene's ambient intensity, a sun highlight and sky sheen on glossy
// surfaces, and fog.
// The GLSL lives here once; each lit shader includes it and keeps a LitShading to set it.
#pragma once

#include "engine/gl/GlShader.h"
#include "engine/scene/DrawList.h"  // DrawList, Mat4

namespace lh::gfx {

// Per-frame lighting values, worked out once from the draw list.
struct FrameLighting {
    Vec3 cameraPos;
    Vec3 lightDir;                  // normalised, the way light travels
    float lightRgb[3] = {0, 0, 0};  // colour * intensity
    float ambientSky[3] = {0, 0, 0};
    float ambientGround[3] = {0, 0, 0};
    float fogColour[3] = {0, 0, 0};
    float fogParams[4] = {0, 0, 0, 0};  // mode (0 off, 1 linear, 2 exp, 3 exp2), start, end, density
    bool shadowsOn = false;
    Mat4 lightViewProj;
    float shadowTexel = 0;           // size of one shadow-map texel in uv
    float shadowNormalOffset = 0;    // metres, pushes lookups off the surface against acne
    float skyZenith[3] = {0, 0, 0};  // what a glossy surface mirrors
    float skyHorizon[3] = {0, 0, 0};
    int lampCount = 0;
    float lampPos[DrawList::kMaxLocalLights][4] = {};  // xyz, range
    float lampDir[DrawList::kMaxLocalLights][4] = {};  // xyz, cosine of the outer cone (-2: point)
    float lampRgb[DrawList::kMaxLocalLights][4] = {};  // rgb, cosine of the inner cone

    static FrameLighting from(const DrawList& list);
};

class LitShading {
public:
    static constexpr int kShadowUnit = 7;  // texture unit of the shadow map

    // GLSL functions (no #version): vec3 litColour(vec3 albedo, vec3 n, vec3 worldPos,
    // float emissive), vec3 litGlossy(…, float emissive, float gloss) and the uniforms they read.
    static const char* glsl();

    void locate(const GlShader& shader);       // after linking, with the program in use
    void apply(const FrameLighting& l) const;  // with the program in use

private:
    GLint cameraPos_ = -1, lightDir_ = -1, lightRgb_ = -1, ambientSky_ = -1, ambientGround_ = -1;
    GLint fogColour_ = -1, fogParams_ = -1, shadowOn_ = -1, lightViewProj_ = -1, shadowTexel_ = -1;
    GLint shadowOffset_ = -1, skyZenith_ = -1, skyHorizon_ = -1, lampCount_ = -1, lampPos_ = -1, lampDir_ = -1;
    GLint lampRgb_ = -1;
};

}  // namespace lh::gfx
