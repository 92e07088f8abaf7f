// SPDX-License-Identifier: MIT
// Fills a DrawList from the engine's scenes each frame: every active MeshRenderer (its built-in
// shape or model file, its object's world pose, its material's colour, main texture, gloss and
// water look), the scene's directional light, its lamps (spot and point lights, the nearest within
// the budget; those lit only in the dark left out under a day sky), sky, ambient light and fog,
// every active terrain tile (one mesh per shared TerrainData, its layer textures refreshed when
// the layers change), each level's own ground (GroundPatch: its grid in pieces, drawn with the
// layers of the terrain data it names, and the cut it makes in the shared tiles), the road
// surfaces (one strip mesh per shape), the weather and smoke effects, and the camera that renders (the enabled
// Camera of highest depth on an active object). Knows nothing of GL: the GPU side comes in as
// RenderResources, so tests count what it asks for.
//
// A steady scene allocates nothing per frame: meshes and textures are made on first use and kept
// by name and source, terrain meshes by their data.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/scene/DrawList.h"
#include "engine/scene/Image.h"
#include "engine/scene/MeshData.h"

namespace lh {
class Engine;
class Object;
struct Texture;
struct TerrainData;
class ParticleEffect;
class TyreMarks;
class Light;
class GroundPatch;
class RoadSurface;
struct GroundGrid;
}  // namespace lh

namespace lh::gfx {

struct BuiltinShape;

struct RenderResources {
    std::function<MeshHandle(const MeshData&)> createMesh;
    std::function<void(MeshHandle)> destroyMesh;
    std::function<TextureHandle(const Image&)> createTexture;
    std::function<void(TextureHandle)> destroyTexture;
};

// How much a frame draws: tuned for software GL at 1280x720.
struct DrawBudget {
    float drawDistance = 420;                  // metres; meshes farther from the camera are left out
    float maxFarPlane = 900;                   // the camera's far plane is cut to this
    float shadowDistance = 60;                 // metres in front of the camera that receive shadows
    float particleDensity = 1;                 // multiplies every effect's particle count
    bool shadows = true;                       // the sun's shadows, where the scene's light casts them
    bool moonShadows = true;                   // shadows under the night sky, where the moonlight makes them faint
    bool terrain = true;                       // the ground tiles
    int maxLamps = DrawList::kMaxLocalLights;  // spot and point lights per frame, the nearest first
    // Ground mesh detail: every terrain sample (1), or every other one (2: a quarter of the
    // triangles, for software GL, which transforms vertices on one core).
    int terrainStep = 1;
};

class DrawListBuilder {
public:
    DrawListBuilder(Engine& engine, RenderResources resources);
    ~DrawListBuilder();
    DrawListBuilder(const DrawListBuilder&) = delete;
    DrawListBuilder& operator=(const DrawListBuilder&) = delete;

    // Replaces the list's contents with this frame's scene.
    void build(DrawList& list);

    // The texture for an asset, made on first use from its source; 0 when the source cannot be
    // read (logged once per source).
    TextureHandle texture(const Texture& t);
    // The mesh for a MeshRenderer's mesh name; 0 for an unknown name or an unreadable model
    // (logged once per name).
    MeshHandle mesh(const std::string& name);

    // Frees the terrain meshes whose data has gone (called when a scene has been replaced).
    void releaseUnusedTerrain();
    // Frees everything made so far (before the GL context goes).
    void releaseAll();

    DrawBudget budget;
    // The camera of the last build; false when the scenes had none (the list kept its default).
    bool foundCamera() const { return foundCamera_; }
    int terrainMeshCount() const { return static_cast<int>(terrain_.size()); }

private:
    struct TerrainEntry {
        std::weak_ptr<TerrainData> data;
        MeshHandle mesh = 0;
        unsigned layersVersion = ~0u;
        int step = 1;
        TerrainTile tile;  // the layer part, copied into every tile of this data
    };
    // A mesh name's mesh: the built-in shape it names (nullptr for a model file or an unknown
    // name) and its handle (0 when it could not be made, or for shapes made to each size).
    struct MeshEntry {
        const BuiltinShape* shape = nullptr;
        MeshHandle handle = 0;
    };
    using SizedKey = std::pair<const BuiltinShape*, std::array<int, 3>>;  // size in centimetres
    // A piece of a level's own ground: its meshes (fine to coarse), its corner and its middle
    // from the patch's corner.
    struct GroundPiece {
        MeshHandle mesh[3] = {0, 0, 0};
        Vec3 corner, centre;
    };
    struct GroundEntry {
        std::weak_ptr<const GroundGrid> grid;
        std::vector<GroundPiece> pieces;
    };
    class Walk;

    void walk(Object& o, Walk& w);
    void addLamps(DrawList& list, bool dark);
    void addMarks(DrawList& list);
    const MeshEntry& meshEntry(const std::string& name);
    TerrainEntry* terrainFor(const std::shared_ptr<TerrainData>& data);
    MeshHandle sizedMesh(const BuiltinShape& shape, const Vec3& size);
    // The pieces of a patch's ground, made on first use; nullptr when its grid cannot be read.
    const std::vector<GroundPiece>* groundFor(const GroundPatch& patch);
    // A road surface's strip, made once per shape; 0 for one too short to draw.
    MeshHandle roadMesh(const RoadSurface& road);

    Engine& engine_;
    RenderResources res_;
    std::unordered_map<std::string, MeshEntry> meshes_;        // by mesh name
    std::unordered_map<std::string, TextureHandle> textures_;  // by texture source; 0 = bad source
    std::map<SizedKey, MeshHandle> sized_;                     // shapes made to size, by shape and size
    std::unordered_map<const TerrainData*, TerrainEntry> terrain_;
    std::unordered_map<const GroundGrid*, GroundEntry> ground_;
    std::unordered_map<std::uint64_t, MeshHandle> roads_;  // by RoadSurface::shapeKey
    std::vector<const ParticleEffect*> effects_;           // this walk's, kept for its storage
    std::vector<const Light*> lamps_;                      // this walk's spot and point lights
    std::vector<const TyreMarks*> marks_;                  // this walk's tyre marks
    bool foundCamera_ = false;
    Vec3 lastEye_;  // the camera of the last build: how far each piece of ground is, for its detail
};

}  // namespace lh::gfx
