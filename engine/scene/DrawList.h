// SPDX-License-Identifier: MIT
// What one frame shows, as plain data: the camera, the sun and ambient light, the sky and fog, and
// lists of mesh instances, terrain tiles and particle effects. The scene walker fills it each
// frame (clear() keeps the lists' storage, so a steady scene allocates nothing), and
// ForwardRenderer::draw draws it. World axes: x and z horizontal, y up; distances in metres.
#pragma once

#include <cstdint>  // handles
#include <vector>

#include "engine/core/Math.h"  // Vec2, Vec3, Quat
#include "engine/scene/ParticleKind.h"
#include "engine/scene/RenderMath.h"  // Mat4, Rgba
#include "engine/scene/SkyKind.h"

namespace lh::gfx {

// Resources owned by a ForwardRenderer; 0 means none. A handle of a destroyed resource is
// detected (its generation no longer matches) and drawn as if it were 0.
using MeshHandle = std::uint32_t;
using TextureHandle = std::uint32_t;

// Camera looking along its rotation's +z with +y up (the transform convention of scene objects).
struct CameraView {
    Vec3 position{0, 2, -10};
    Quat rotation;
    float fovYDegrees = 60;
    float nearPlane = 0.3f;
    float farPlane = 1000;

    Vec3 forward() const { return rotation.rotate(Vec3{0, 0, 1}); }
    Mat4 viewMatrix() const;
    Mat4 projectionMatrix(float aspect) const;
};

// The scene's directional light. direction is the way the light travels (the light object's
// forward): (0,-1,0) is a sun straight overhead. Intensity 0 switches it off (and its shadows).
struct DirectionalLight {
    Vec3 direction{-0.4f, -0.8f, 0.45f};
    Rgba colour{1.0f, 0.96f, 0.88f, 1};
    float intensity = 1;
};

// The look of the sky dome. The sun (or moon) disc sits against the light's direction.
struct SkyLook {
    Rgba zenith, horizon, ground;
    Rgba sunColour;
    float sunSize = 0.03f;  // angular radius of the disc in radians; 0 hides it
    float sunGlow = 0.5f;   // strength of the halo around it
    float stars = 0;        // 0 none .. 1 a full night sky
    float clouds = 0.4f;    // cover, 0 clear .. 1 overcast
    Rgba cloudColour{1, 1, 1, 1};
    // Ambient light this sky gives (before the scene's ambient intensity): from above and below.
    Rgba ambientSky, ambientGround;
    // What the sky does to the scene's light: the same light object is the noon sun, the low
    // evening sun and the moon, so a night level is dark without its scene turning the light down.
    Rgba lightTint{1, 1, 1, 1};  // multiplies the light's colour
    // Soft light from straight above that the sky gives when the scene's light is off: a day
    // level without its sun still reads as day, with its forms shaded, only without shadows.
    Rgba skyFill{0, 0, 0, 1};
    bool moonlight = false;           // its shadows are faint: the budget may leave them out
    bool fogTakesSceneColour = true;  // else the fog fades into the horizon

    static SkyLook preset(SkyKind kind);
};

// A lamp: a spot light (a headlight's cone) or a point light (a tail lamp's glow). Lamps light
// what is near them and cast no shadows.
struct LocalLight {
    Vec3 position;
    Vec3 direction{0, 0, 1};  // the way a spot light shines
    Rgba colour{1, 1, 1, 1};  // colour * intensity
    float range = 12;         // metres; nothing farther is lit
    float cosOuter = -2;      // cosine of a spot's half-angle: dark outside; -2 for a point light
    float cosInner = -2;      // cosine inside which a spot is at full strength
};

struct FogSettings {
    enum class Mode { Linear, Exponential, ExponentialSquared };
    bool enabled = false;
    Mode mode = Mode::ExponentialSquared;
    Rgba colour{0.7f, 0.78f, 0.86f, 1};
    float start = 30, end = 400;  // linear
    float density = 0.004f;       // exponential modes
};

struct MeshInstance {
    MeshHandle mesh = 0;
    Mat4 world;
    Rgba colour;                // multiplies the vertex colours and the texture; a < 1 blends
    TextureHandle texture = 0;  // 0: plain white
    Vec2 tiling{1, 1};          // uv scale and offset of the texture
    Vec2 offset{0, 0};
    float emissive = 0;  // 0 lit normally .. 1 shows its colour unlit (lamps, markers)
    float gloss = 0;     // 0 matt .. 1 wet or polished: a sharp sun highlight and the sky in it
    bool water = false;  // an open water surface: moving ripples, the sky mirrored at a glance
    float retro = 0;     // 0 .. 1 retroreflective (a road post's reflector): lamps near the eye light it brightly
    bool castsShadow = true;
};

// One terrain tile: a height-grid mesh (MeshBuilder::terrainGrid) whose vertex colours hold the
// layer weights, and up to four layer textures. Layers past layerCount get no weight; a tile
// with no layers shows baseColour. A piece of a level's own ground (a GroundPatch) is drawn as
// tiles too, whose vertex colours' alpha says how wet the ground is instead of weighing a fourth
// layer, and which the ground cuts leave whole.
struct TerrainTile {
    static constexpr int kMaxLayers = 4;
    MeshHandle mesh = 0;
    Mat4 world;  // usually a translation to the tile's corner
    TextureHandle layers[kMaxLayers] = {0, 0, 0, 0};
    Vec2 layerTileSize[kMaxLayers] = {{15, 15}, {15, 15}, {15, 15}, {15, 15}};  // metres per repeat, x and z
    int layerCount = 0;
    Rgba baseColour{0.5f, 0.5f, 0.5f, 1};
    bool ownGround = false;  // a level's own ground: alpha is wetness, and no cut applies
};

// Where a level's own ground replaces the shared terrain tiles: a rectangle on the ground plane in
// which the tiles' vertices are sunk out of sight under it.
struct GroundCut {
    float minX = 0, minZ = 0, maxX = 0, maxZ = 0;
};

// A weather or smoke effect. Rain, snow and dust fill a box of half-size extent around centre
// and stay put in the world when the centre moves (they wrap round inside the box); smoke
// rises from the centre and drifts with the wind. A wheel's effects (WheelDust … SnowSpray) are
// thrown up at centre, a wheel's contact with the ground, and left behind it as it moves at
// velocity: a particle born t seconds ago starts where the wheel was then.
struct ParticleDraw {
    ParticleKind kind = ParticleKind::Rain;
    Vec3 centre;
    Vec3 extent{25, 12, 25};
    int count = 2000;
    Vec3 wind{0.8f, 0, 0.3f};  // metres per second
    float size = 1;            // multiplies the kind's own particle size
    float opacity = 1;
    std::uint32_t seed = 1;
    Vec3 velocity;  // a wheel's effect: m/s its source moves
};

// A strip of tyre mark on the ground, from one end to the other, `width` across; drawn dark
// over the ground at `opacity`.
struct GroundMark {
    Vec3 from, to;
    float width = 0.4f;
    float opacity = 1;
};

struct DrawList {
    CameraView camera;
    DirectionalLight light;
    float ambientIntensity = 1;
    SkyLook sky = SkyLook::preset(SkyKind::Day);
    FogSettings fog;
    bool shadows = true;        // the light's shadows, when it is on
    float shadowDistance = 70;  // metres in front of the camera that receive shadows
    float time = 0;             // seconds; animates particles and clouds

    std::vector<MeshInstance> meshes;
    std::vector<TerrainTile> terrain;
    // At most kMaxGroundCuts (the first ones walked).
    static constexpr int kMaxGroundCuts = 4;
    std::vector<GroundCut> groundCuts;
    std::vector<ParticleDraw> particles;
    // Tyre marks, at most kMaxGroundMarks (the newest are kept).
    static constexpr int kMaxGroundMarks = 120;
    std::vector<GroundMark> marks;
    // The lamps that light this frame: at most kMaxLocalLights, the ones nearest the camera.
    static constexpr int kMaxLocalLights = 8;
    std::vector<LocalLight> lights;

    // Empties the lists, keeping their storage.
    void clear() {
        meshes.clear();
        terrain.clear();
        groundCuts.clear();
        particles.clear();
        marks.clear();
        lights.clear();
    }
};

}  // namespace lh::gfx
