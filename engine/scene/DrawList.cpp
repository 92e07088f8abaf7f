// SPDX-License-Identifier: MIT
// Camera matrices and the built-in sky looks.
#include "engine/scene/DrawList.h"

namespace lh::gfx {

Mat4 CameraView::viewMatrix() const {
    // World axes have +x to the right of +z with +y up; GL's view space looks down -z. Mapping
    // forward to -z mirrors the picture's winding, which is why the renderer treats clockwise
    // triangles as front faces.
    const Vec3 r = rotation.rotate(Vec3{1, 0, 0});
    const Vec3 u = rotation.rotate(Vec3{0, 1, 0});
    const Vec3 f = rotation.rotate(Vec3{0, 0, 1});
    return Mat4::view(r, u, f, position);
}

Mat4 CameraView::projectionMatrix(float aspect) const {
    return Mat4::perspective(fovYDegrees * kDegToRad, aspect > 0 ? aspect : 1.0f, nearPlane, farPlane);
}

SkyLook SkyLook::preset(SkyKind kind) {
    SkyLook s;
    switch (kind) {
        case SkyKind::Day:
            s.zenith = rgb255(58, 124, 214);
            s.horizon = rgb255(182, 212, 238);
            s.ground = rgb255(120, 128, 128);
            s.sunColour = rgb255(255, 248, 226);
            s.sunSize = 0.025f;
            s.sunGlow = 0.6f;
            s.stars = 0;
            s.clouds = 0.4f;
            s.cloudColour = rgb255(255, 255, 255);
            s.ambientSky = rgb255(112, 124, 144);
            s.ambientGround = rgb255(74, 70, 62);
            s.skyFill = Rgba{0.42f, 0.44f, 0.46f, 1};
            break;
        case SkyKind::Evening:
            s.zenith = rgb255(52, 54, 120);
            s.horizon = rgb255(250, 146, 82);
            s.ground = rgb255(80, 62, 62);
            s.sunColour = rgb255(255, 160, 80);
            s.sunSize = 0.04f;
            s.sunGlow = 1.0f;
            s.stars = 0.15f;
            s.clouds = 0.5f;
            s.cloudColour = rgb255(255, 176, 140);
            s.ambientSky = rgb255(150, 120, 124);
            s.ambientGround = rgb255(80, 62, 56);
            s.skyFill = Rgba{0.16f, 0.13f, 0.13f, 1};
            s.lightTint = Rgba{0.95f, 0.68f, 0.48f, 1};
            s.fogTakesSceneColour = false;
            break;
        case SkyKind::Night:
            s.zenith = rgb255(3, 6, 18);
            s.horizon = rgb255(18, 26, 50);
            s.ground = rgb255(8, 8, 14);
            s.sunColour = rgb255(220, 230, 255);
            s.sunSize = 0.02f;
            s.sunGlow = 0.25f;
            s.stars = 1;
            s.clouds = 0.25f;
            s.cloudColour = rgb255(44, 50, 72);
            s.ambientSky = rgb255(96, 110, 160);
            s.ambientGround = rgb255(32, 32, 42);
            s.lightTint = Rgba{0.2f, 0.24f, 0.36f, 1};
            s.moonlight = true;
            s.fogTakesSceneColour = false;
            break;
    }
    return s;
}

}  // namespace lh::gfx
