// SPDX-License-Identifier: MIT
// The scene walk behind each rendered frame.
#include "engine/scene/DrawListBuilder.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/scene/AssetLibrary.h"
#include "engine/scene/BuiltinMeshes.h"
#include "engine/scene/Camera.h"
#include "engine/scene/DrawnComponent.h"
#include "engine/scene/GltfLoader.h"
#include "engine/scene/GroundMesh.h"
#include "engine/scene/GroundPatch.h"
#include "engine/scene/Light.h"
#include "engine/scene/MeshBuilder.h"
#include "engine/scene/MeshRenderer.h"
#include "engine/scene/ParticleEffect.h"
#include "engine/scene/RenderSettings.h"
#include "engine/scene/RoadSurface.h"
#include "engine/scene/Terrain.h"
#include "engine/scene/TerrainData.h"
#include "engine/scene/TextureSources.h"
#include "engine/scene/TyreMarks.h"

namespace lh::gfx {

namespace {

// groundFor fills p.mesh[d] for each d below kDetails, and the walk indexes the same array with
// GroundMesh::detailAt, so the number of details and the size of GroundPiece::mesh must change
// together.
static_assert(GroundMesh::kDetails == 3, "a ground piece keeps one mesh per detail");

// The sky a scene shows: its sky material's preset, or a day sky when it names none.
SkyKind skyKindOf(const RenderSettings& r) { return r.skybox ? r.skybox->sky : SkyKind::Day; }

Rgba toRgba(const Color& c) { return Rgba{c.r, c.g, c.b, c.a}; }

// Left squared to spare a square root for each mesh, lamp and mark; whatever it is compared with
// must be squared too, as maxDist2 is.
float squaredDistance(const Vec3& a, const Vec3& b) {
    const Vec3 d = a - b;
    return d.x * d.x + d.y * d.y + d.z * d.z;
}

}  // namespace

// One walk over the scenes: what each drawn component adds to the frame.
class DrawListBuilder::Walk final : public FrameVisitor {
public:
    // Holds references to the builder and the list, so it must not outlive the build() call that
    // makes it.
    Walk(DrawListBuilder& builder, DrawList& list) : b_(builder), list_(list) {}

    // Null until the walk meets one. build() reads both only after every root has been walked,
    // since a later camera may still replace an earlier one.
    const Camera* camera = nullptr;
    const Light* light = nullptr;

    void visit(const MeshRenderer& mr) override {
        const Object& o = mr.object();
        const Vec3 scale = o.worldScale();
        const DrawListBuilder::MeshEntry& entry = b_.meshEntry(mr.mesh);
        MeshInstance inst;
        // A made-to-size mesh already holds the object's scale in its vertices, so its world
        // matrix uses scale 1; passing the scale on would apply it twice. A building scaled (12,
        // 9, 8) gets a 12 by 9 by 8 metre mesh with three floors.
        if (entry.shape && entry.shape->madeToSize) {
            inst.mesh = b_.sizedMesh(*entry.shape, scale);
            inst.world = Mat4::trs(o.worldPosition(), o.worldRotation(), Vec3{1, 1, 1});
        } else {
            inst.mesh = entry.handle;
            inst.world = Mat4::trs(o.worldPosition(), o.worldRotation(), scale);
        }
        // The handle is 0 for an unknown name, a model that failed to load, or when there is no
        // createMesh; such an object adds nothing to the frame.
        if (!inst.mesh) return;
        inst.castsShadow = mr.castShadows;
        const bool tiles = applyMaterial(inst, mr.material.shared().get());
        // Tiling follows the object's x and z scale but never drops below one repeat: a box scaled
        // (40, 1, 6) gets 10 by 1.5 repeats, one scaled (2, 1, 2) gets 1 by 1. Made-to-size shapes
        // have their own texture layout and keep 1 by 1.
        if (tiles && !(entry.shape && entry.shape->madeToSize)) {
            // Ground-like pictures repeat every four metres across large faces.
            inst.tiling = Vec2{std::max(1.0f, std::fabs(scale.x) / 4.0f), std::max(1.0f, std::fabs(scale.z) / 4.0f)};
        }
        list_.meshes.push_back(inst);
    }

    void visit(const RoadSurface& road) override {
        MeshInstance inst;
        inst.mesh = b_.roadMesh(road);
        if (!inst.mesh) return;
        const Object& o = road.object();
        inst.world = Mat4::trs(o.worldPosition(), o.worldRotation(), o.worldScale());
        // Flat on the ground: it shades nothing, and the shadow pass is spared its triangles.
        inst.castsShadow = false;
        applyMaterial(inst, road.material.shared().get());
        list_.meshes.push_back(inst);
    }

    // The patch supplies the shape and its layers asset the textures: each tile starts as a copy
    // of the asset's cached tile, then takes the piece's own mesh and place. Only the object's
    // position counts here; its rotation and scale are not applied.
    void visit(const GroundPatch& patch) override {
        if (!b_.budget.terrain || !patch.layers) return;
        const std::vector<DrawListBuilder::GroundPiece>* pieces = b_.groundFor(patch);
        TerrainEntry* layers = b_.terrainFor(patch.layers);
        if (!pieces || !layers) return;
        const Vec3 corner = patch.object().worldPosition();
        for (const auto& piece : *pieces) {
            TerrainTile tile = layers->tile;
            tile.mesh = piece.mesh[GroundMesh::detailAt(distance(corner + piece.centre, b_.lastEye_))];
            tile.world = Mat4::translation(corner + piece.corner);
            tile.ownGround = true;
            list_.terrain.push_back(tile);
        }
        // Patches past the fourth cut are still drawn but sink no shared terrain. A patch that
        // returned early above makes no cut either, so the terrain stays whole where nothing
        // replaces it.
        if (patch.cutsTerrain && static_cast<int>(list_.groundCuts.size()) < DrawList::kMaxGroundCuts) {
            const GroundPatch::Area a = patch.area();
            list_.groundCuts.push_back(GroundCut{a.minX, a.minZ, a.maxX, a.maxZ});
        }
    }

    void visit(const Camera& cam) override {
        // The comparison is strict, so of cameras with equal depth the first one walked wins.
        if (!camera || cam.depth > camera->depth) camera = &cam;
    }

    void visit(const Light& l) override {
        // Lamps are only gathered here, because choosing the nearest needs the camera, which is
        // known after the walk. Of the directional lights the first one walked is used and the
        // others are ignored.
        if (l.kind != LightKind::Directional) b_.lamps_.push_back(&l);
        else if (!light) light = &l;
    }

    void visit(const Terrain& t) override {
        if (!t.data || !b_.budget.terrain) return;
        TerrainEntry* e = b_.terrainFor(t.data);
        if (!e || !e->mesh) return;
        // A copy, so that this object's position does not end up in the cached entry, which other
        // objects with the same data share.
        TerrainTile tile = e->tile;
        tile.mesh = e->mesh;
        tile.world = Mat4::translation(t.object().worldPosition());
        list_.terrain.push_back(tile);
    }

    // Effects and tyre marks wait in lists for the same reason as lamps: their distance tests need
    // this frame's eye.
    void visit(const ParticleEffect& fx) override { b_.effects_.push_back(&fx); }
    void visit(const TyreMarks& m) override { b_.marks_.push_back(&m); }

private:
    using TerrainEntry = DrawListBuilder::TerrainEntry;

    // The material's look on an instance; true when its texture is a ground-like picture that
    // repeats across large faces.
    bool applyMaterial(MeshInstance& inst, const Material* m) {
        // Without a material the instance keeps the defaults of MeshInstance and its texture is
        // not tiled.
        if (!m) return false;
        inst.colour = toRgba(m->color);
        inst.emissive = m->shader == "unlit" ? 1.0f : 0.0f;
        inst.gloss = std::clamp(m->gloss, 0.0f, 1.0f);
        inst.retro = std::clamp(m->retro, 0.0f, 1.0f);
        inst.water = m->shader == "water";
        const auto tex = m->mainTexture();
        // Colour, gloss and shader are already set by now, so a material without a texture still
        // has its look; false only keeps the tiling at 1.
        if (!tex) return false;
        inst.texture = b_.texture(*tex);
        return sourceTiles(tex->source);
    }

    DrawListBuilder& b_;
    DrawList& list_;
};

// The callbacks in res_ may be empty: each is tested before it is called, and a missing create
// function yields handle 0. The engine is kept by reference and must outlive the builder.
DrawListBuilder::DrawListBuilder(Engine& engine, RenderResources resources)
    : engine_(engine), res_(std::move(resources)) {}

// Calls the destroy callbacks, so whatever they use must still exist when the builder goes.
DrawListBuilder::~DrawListBuilder() { releaseAll(); }

// Destroys the handles of all six caches and then empties them, so a second call, such as the
// destructor's, destroys nothing twice. The next build() makes again what it needs. A DrawList
// filled earlier still carries the old handles.
void DrawListBuilder::releaseAll() {
    for (auto& [name, e] : meshes_)
        if (e.handle && res_.destroyMesh) res_.destroyMesh(e.handle);
    for (auto& [size, h] : sized_)
        if (h && res_.destroyMesh) res_.destroyMesh(h);
    for (auto& [data, e] : terrain_)
        if (e.mesh && res_.destroyMesh) res_.destroyMesh(e.mesh);
    for (auto& [source, h] : textures_)
        if (h && res_.destroyTexture) res_.destroyTexture(h);
    for (auto& [grid, e] : ground_)
        for (const GroundPiece& p : e.pieces)
            for (MeshHandle h : p.mesh)
                if (h && res_.destroyMesh) res_.destroyMesh(h);
    for (auto& [key, h] : roads_)
        if (h && res_.destroyMesh) res_.destroyMesh(h);
    meshes_.clear();
    sized_.clear();
    terrain_.clear();
    textures_.clear();
    ground_.clear();
    roads_.clear();
}

// Frees the meshes of terrain data and ground grids that nobody owns any more. The cache entries
// hold weak references, so they do not keep the data alive, and their meshes stay until this runs,
// the address is reused, or releaseAll is called. Named meshes, sized meshes, roads and textures
// are left alone.
void DrawListBuilder::releaseUnusedTerrain() {
    for (auto it = terrain_.begin(); it != terrain_.end();) {
        if (it->second.data.expired()) {
            if (it->second.mesh && res_.destroyMesh) res_.destroyMesh(it->second.mesh);
            it = terrain_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = ground_.begin(); it != ground_.end();) {
        if (it->second.grid.expired()) {
            for (const GroundPiece& p : it->second.pieces)
                for (MeshHandle h : p.mesh)
                    if (h && res_.destroyMesh) res_.destroyMesh(h);
            it = ground_.erase(it);
        } else {
            ++it;
        }
    }
}

const std::vector<DrawListBuilder::GroundPiece>* DrawListBuilder::groundFor(const GroundPatch& patch) {
    const std::shared_ptr<const GroundGrid> grid = patch.grid();
    if (!grid) return nullptr;
    // The key is a bare address, which a new grid may receive after the old one is freed. The weak
    // reference in the entry tells the two apart; without it the new ground would show the old
    // one's meshes.
    auto it = ground_.find(grid.get());
    if (it != ground_.end() && it->second.grid.expired()) {
        // The address of a gone grid came round again.
        for (const GroundPiece& p : it->second.pieces)
            for (MeshHandle h : p.mesh)
                if (h && res_.destroyMesh) res_.destroyMesh(h);
        ground_.erase(it);
        it = ground_.end();
    }
    if (it == ground_.end()) {
        GroundEntry e;
        e.grid = grid;
        for (GroundMesh::Chunk& c : GroundMesh::chunks(*grid, patch.size.x, patch.size.z)) {
            GroundPiece p;
            // All details are made at once, so a piece that comes nearer or moves away only
            // switches its index and uploads nothing.
            for (int d = 0; d < GroundMesh::kDetails; ++d) p.mesh[d] = res_.createMesh ? res_.createMesh(c.mesh[d]) : 0;
            p.corner = c.corner;
            p.centre = c.centre;
            e.pieces.push_back(p);
        }
        it = ground_.emplace(grid.get(), std::move(e)).first;
    }
    // Points into the cache, so it is good only until the entry is released; callers use it within
    // the visit and do not store it.
    return &it->second.pieces;
}

// Roads with equal shape keys share one mesh, and a road whose key changes gets a new entry beside
// the old one.
MeshHandle DrawListBuilder::roadMesh(const RoadSurface& road) {
    const std::uint64_t key = road.shapeKey();
    auto it = roads_.find(key);
    if (it != roads_.end()) return it->second;
    const MeshData data = roadSurfaceMesh(road.points, road.width, road.repeat);
    // An empty shape is stored as 0 as well, so it is not rebuilt every frame.
    const MeshHandle h = data.indices.empty() || !res_.createMesh ? 0 : res_.createMesh(data);
    roads_.emplace(key, h);
    return h;
}

// Cached by source, so textures with different names and the same source share one upload. A
// failed load is cached as 0, which means its error is logged once and not on every frame.
TextureHandle DrawListBuilder::texture(const Texture& t) {
    auto it = textures_.find(t.source);
    if (it != textures_.end()) return it->second;
    Image img;
    std::string error;
    TextureHandle h = 0;
    if (imageFromSource(t.source, engine_.assets().assetsDir(), img, error))
        h = res_.createTexture ? res_.createTexture(img) : 0;
    else engine_.log().error("render: texture \"" + t.name + "\": " + error);
    textures_.emplace(t.source, h);
    return h;
}

// Looks a mesh name up once and remembers the outcome, failures included: a bad name or model file
// is reported on first use and then stays without a mesh until releaseAll empties the cache.
const DrawListBuilder::MeshEntry& DrawListBuilder::meshEntry(const std::string& name) {
    auto it = meshes_.find(name);
    if (it != meshes_.end()) return it->second;
    MeshEntry e;
    if (isModelFile(name)) {
        MeshData data;
        std::string error;
        if (GltfLoader::loadFile(engine_.assets().assetsDir() / name, data, error))
            e.handle = res_.createMesh ? res_.createMesh(data) : 0;
        else engine_.log().error("render: model " + error);
    } else if ((e.shape = builtinShape(name)) != nullptr) {
        // Shapes made to size are made per object size, in sizedMesh.
        if (!e.shape->madeToSize) {
            MeshData data;
            e.shape->build(Vec3{1, 1, 1}, data);
            e.handle = res_.createMesh ? res_.createMesh(data) : 0;
        }
    } else {
        engine_.log().error("render: unknown mesh \"" + name + "\" (" + builtinShapeNames() + " or a .gltf file)");
    }
    return meshes_.emplace(name, e).first->second;
}

// Gives 0 for shapes made to size too, since they have no unit mesh; those come from sizedMesh.
MeshHandle DrawListBuilder::mesh(const std::string& name) { return meshEntry(name).handle; }

MeshHandle DrawListBuilder::sizedMesh(const BuiltinShape& shape, const Vec3& size) {
    // Sizes are compared in whole centimetres: widths of 12.0 and 12.004 both become 1200 and
    // share the mesh built for whichever came first, while 12.006 becomes 1201 and gets its own.
    // Comparing the raw floats would make a new mesh for tiny rounding differences.
    const SizedKey key{&shape,
                       {static_cast<int>(std::lround(size.x * 100)), static_cast<int>(std::lround(size.y * 100)),
                        static_cast<int>(std::lround(size.z * 100))}};
    auto it = sized_.find(key);
    if (it != sized_.end()) return it->second;
    MeshData data;
    // A mirrored object has negative scale; the mesh is built from the absolute size, so its faces
    // keep their winding.
    shape.build(Vec3{std::fabs(size.x), std::fabs(size.y), std::fabs(size.z)}, data);
    MeshHandle h = res_.createMesh ? res_.createMesh(data) : 0;
    sized_.emplace(key, h);
    return h;
}

// Returns the cached entry for the data, building the mesh or refreshing the layers when they are
// out of date. The data must not be null, which both callers check first.
DrawListBuilder::TerrainEntry* DrawListBuilder::terrainFor(const std::shared_ptr<TerrainData>& data) {
    auto it = terrain_.find(data.get());
    if (it != terrain_.end() && (it->second.data.expired() || it->second.step != budget.terrainStep)) {
        // The address of gone data came round again (a new TerrainData), or the detail changed.
        if (it->second.mesh && res_.destroyMesh) res_.destroyMesh(it->second.mesh);
        terrain_.erase(it);
        it = terrain_.end();
    }
    if (it == terrain_.end()) {
        TerrainEntry e;
        e.data = data;
        // The step asked for is stored, not the one used below. A tile that falls back to step 1
        // would otherwise differ from the budget on every frame and be rebuilt each time.
        e.step = budget.terrainStep;
        const int res = data->resolution;
        // The height count must match the resolution exactly: 129 needs 16641 samples. Anything
        // else is drawn as flat ground, so sample() is never asked about a grid of the wrong size.
        if (res >= 2 && data->heights.size() == static_cast<size_t>(res) * static_cast<size_t>(res)) {
            // Every step-th sample; the edges stay on samples, so neighbouring tiles still meet.
            const int step = e.step > 1 && (res - 1) % e.step == 0 ? e.step : 1;
            // With resolution 129 and step 4, 128 divides evenly: n is 33 and the last sample is
            // 32 * 4 = 128, the far edge. With step 3 it does not divide, so step becomes 1 and
            // all 129 samples are used.
            const int n = (res - 1) / step + 1;
            std::vector<float> heights(static_cast<size_t>(n) * static_cast<size_t>(n));
            for (int z = 0; z < n; ++z)
                for (int x = 0; x < n; ++x)
                    heights[static_cast<size_t>(z) * static_cast<size_t>(n) + static_cast<size_t>(x)] =
                        data->sample(x * step, z * step);
            // Weights are worked out from the thinned heights, so there is one set for each vertex
            // of the grid built next.
            const auto weights =
                MeshBuilder::autoTerrainWeights(heights, n, n, data->size.x, data->size.z, data->size.y);
            MeshData m = MeshBuilder::terrainGrid(heights, n, n, data->size.x, data->size.z, data->size.y, &weights);
            e.mesh = res_.createMesh ? res_.createMesh(m) : 0;
        } else {
            // Flat ground: a grid of two by two samples at height 0.
            const std::vector<float> flat(4, 0.0f);
            MeshData m = MeshBuilder::terrainGrid(flat, 2, 2, data->size.x, data->size.z, data->size.y);
            e.mesh = res_.createMesh ? res_.createMesh(m) : 0;
        }
        it = terrain_.emplace(data.get(), std::move(e)).first;
    }
    TerrainEntry& e = it->second;
    // Layers can change without a new mesh. Only a differing version is noticed, so code that
    // edits data->layers must also change layersVersion, or the tile keeps its old textures.
    if (e.layersVersion != data->layersVersion) {
        e.layersVersion = data->layersVersion;
        e.tile.layerCount = std::min<int>(TerrainTile::kMaxLayers, static_cast<int>(data->layers.size()));
        for (int i = 0; i < TerrainTile::kMaxLayers; ++i) {
            // Cleared before the count is tested, so going from four layers to two leaves no old
            // texture in slots 2 and 3.
            e.tile.layers[i] = 0;
            if (i >= e.tile.layerCount) continue;
            const TerrainLayer& layer = data->layers[static_cast<size_t>(i)];
            e.tile.layers[i] = layer.texture ? texture(*layer.texture) : 0;
            e.tile.layerTileSize[i] = layer.tileSize;
        }
    }
    return &e;
}

// The order matters: the walk finds the camera, light and effects, the camera then fixes the eye,
// and lamps, the distance cut, particles and marks all measure from that eye. clear() leaves the
// camera as it was, so without one the list keeps its previous view and foundCamera_ says so.
void DrawListBuilder::build(DrawList& list) {
    list.clear();
    Scene& scene = engine_.scenes().active();
    const RenderSettings& rs = renderSettings(scene);

    // These hold plain pointers to components from the last frame, which may have been destroyed
    // since; they must be emptied before anything reads them.
    effects_.clear();
    lamps_.clear();
    marks_.clear();
    Walk w(*this, list);
    // The active scene goes before the persistent one, so its directional light wins, and its
    // camera wins when depths are equal.
    for (const auto& root : scene.roots()) walk(*root, w);
    for (const auto& root : engine_.scenes().persistent().roots()) walk(*root, w);

    foundCamera_ = w.camera != nullptr;
    if (w.camera) {
        const Object& o = w.camera->object();
        list.camera.position = o.worldPosition();
        list.camera.rotation = o.worldRotation();
        list.camera.fovYDegrees = std::clamp(w.camera->fieldOfView, 5.0f, 150.0f);
        list.camera.nearPlane = std::max(w.camera->nearPlane, 0.01f);
        // With near 0.3, a far plane of 0.5 is raised to 1.3, which keeps the depth range from
        // collapsing.
        list.camera.farPlane = std::clamp(w.camera->farPlane, list.camera.nearPlane + 1, budget.maxFarPlane);
    }
    // The pieces of ground drawn this frame chose their detail by the last frame's eye.
    lastEye_ = list.camera.position;

    // The whole look is replaced each frame. It has to be set before the light and fog below,
    // which read its tint, moonlight and horizon.
    list.sky = SkyLook::preset(skyKindOf(rs));
    list.ambientIntensity = rs.ambientIntensity;
    // The remainder is taken in double and only then narrowed, so the animation stays smooth in a
    // long session; the clock jumps back to 0 once an hour.
    list.time = static_cast<float>(std::fmod(engine_.time().realNow(), 3600.0));
    if (w.light) {
        list.light.direction = w.light->object().worldRotation().rotate(Vec3{0, 0, 1});
        const Rgba& tint = list.sky.lightTint;
        // A white light under the night preset becomes (0.2, 0.24, 0.36), while under the day
        // preset the tint is 1 and the colour passes unchanged.
        list.light.colour = Rgba{w.light->color.r * tint.r, w.light->color.g * tint.g, w.light->color.b * tint.b, 1};
        list.light.intensity = std::max(w.light->intensity, 0.0f);
        list.shadows = w.light->shadows && budget.shadows && (!list.sky.moonlight || budget.moonShadows);
    } else {
        // clear() does not reset the light, so it must be switched off here or the last frame's
        // sun would go on shining.
        list.light.intensity = 0;
        list.shadows = false;
    }
    list.shadowDistance = budget.shadowDistance;
    // Evening counts as dark too, so lamps marked onlyInDark are lit under every sky but the day
    // one.
    addLamps(list, skyKindOf(rs) != SkyKind::Day);
    list.fog.enabled = rs.fog;
    list.fog.mode = FogSettings::Mode::ExponentialSquared;
    list.fog.density = rs.fogDensity;
    // Daylight fog takes the scene's colour; under darker skies it fades into the sky's horizon.
    list.fog.colour = list.sky.fogTakesSceneColour ? toRgba(rs.fogColor) : list.sky.horizon;

    // Distance cut for meshes, after the camera is known (the walk ran before it).
    const float maxDist2 = budget.drawDistance * budget.drawDistance;
    const Vec3 eye = list.camera.position;
    list.meshes.erase(std::remove_if(list.meshes.begin(), list.meshes.end(),
                                     [&](const MeshInstance& m) {
                                         // Measured to the instance's origin, whatever its size:
                                         // with a draw distance of 300, a wall 200 metres long
                                         // whose origin is 310 away is dropped although its near
                                         // end is closer. Roads are in this list too; terrain
                                         // tiles are not cut.
                                         return squaredDistance(m.world.translationPart(), eye) > maxDist2;
                                     }),
                      list.meshes.end());

    const Vec3 forward = list.camera.forward();
    std::uint32_t seed = 1;
    for (const ParticleEffect* fx : effects_) {
        const std::optional<ParticleKind> kind = particleKindNamed(fx->kind);
        if (!kind) continue;
        ParticleDraw p;
        p.kind = *kind;
        const ParticleKindRecord& record = particleKind(p.kind);
        const Vec3 at = fx->object().worldPosition();
        const Vec3 half{std::fabs(fx->area.x) / 2, std::fabs(fx->area.y) / 2, std::fabs(fx->area.z) / 2};
        // Taken before the distance tests below, so an effect that drops out of range does not
        // change the seeds, and with them the particle patterns, of those after it.
        p.seed = seed++;
        if (record.fromWheel) {
            // A wheel's effect is small and near the truck: it is left out beyond the distance cut.
            if (squaredDistance(at, eye) > maxDist2) continue;
            p.centre = at;
            p.velocity = fx->velocity;
            p.extent = Vec3{std::max(half.x, 0.1f), std::max(half.y, 0.1f), std::max(half.z, 0.1f)};
            p.count = static_cast<int>(static_cast<float>(record.baseCount) * std::clamp(fx->rate, 0.0f, 1.0f) *
                                       budget.particleDensity);
            // Full opacity is reached at a third of the full rate; a rate of 0.2 gives 0.6.
            p.opacity = std::clamp(fx->rate * 3.0f, 0.0f, 1.0f);  // a faint effect thins and pales
        } else if (p.kind == ParticleKind::Smoke) {
            p.centre = at;
            p.extent = Vec3{std::max(half.x, 0.5f), std::max(half.y, 2.0f), std::max(half.z, 0.5f)};
            // The rate is not limited to 1 here, so a larger one thickens the smoke until the
            // common cap on the count.
            p.count = static_cast<int>(static_cast<float>(record.baseCount) * fx->rate * budget.particleDensity);
        } else {
            // Weather over a whole level is drawn in a box around the camera's view inside the
            // effect's area; the drops stay put in the world as the box follows the camera.
            const Vec3 view = eye + forward * 14.0f;
            // An area of 400 by 40 by 400 has half-sizes 200, 20 and 200, and its box is cut to
            // 30, 12 and 30. A smaller area keeps its own size, so the box always fits inside it.
            const Vec3 box{std::min(half.x, 30.0f), std::min(half.y, 12.0f), std::min(half.z, 30.0f)};
            // The box is pushed back inside the area: with the effect at x 0, half-size 200 and
            // box 30, a view point at 190 gives a centre at 170, so rain ends at 200. In height
            // the box sits 0.4 of its half-size above the eye, leaving more of it overhead.
            p.centre = Vec3{std::clamp(view.x, at.x - half.x + box.x, at.x + half.x - box.x),
                            std::clamp(eye.y + box.y * 0.4f, at.y - half.y + box.y, at.y + half.y - box.y + 0.001f),
                            std::clamp(view.z, at.z - half.z + box.z, at.z + half.z - box.z)};
            // Once the eye is farther outside than the box reaches, 230 metres in that example,
            // the effect is skipped.
            if (std::fabs(eye.x - at.x) > half.x + box.x || std::fabs(eye.z - at.z) > half.z + box.z) continue;
            p.extent = box;
            // Keeps the density even: a box of half-size 15, 12, 15 has a quarter of the largest
            // volume and gets a quarter of the particles.
            const float volume = (box.x * box.y * box.z) / (30.0f * 12.0f * 30.0f);
            p.count =
                static_cast<int>(static_cast<float>(record.baseCount) * fx->rate * volume * budget.particleDensity);
        }
        // A negative rate ends as 0 and adds nothing.
        p.count = std::clamp(p.count, 0, 20000);
        if (p.count > 0) list.particles.push_back(p);
    }
    addMarks(list);
}

void DrawListBuilder::addMarks(DrawList& list) {
    const Vec3 eye = list.camera.position;
    const float maxDist2 = budget.drawDistance * budget.drawDistance;
    for (const TyreMarks* m : marks_) {
        // Newest first, so a full list keeps the marks just laid.
        for (int i = m->count() - 1; i >= 0; --i) {
            // The cap is shared by all TyreMarks components, which fill it in the order they were
            // walked, so a full list ends the whole search and not just this component's.
            if (static_cast<int>(list.marks.size()) >= DrawList::kMaxGroundMarks) return;
            const TyreMarks::Mark& mk = m->mark(i);
            const float opacity = m->opacity(i);
            // Almost faded marks are skipped before they can use up a place in the list.
            if (opacity <= 0.01f || squaredDistance(mk.from, eye) > maxDist2) continue;
            list.marks.push_back(GroundMark{mk.from, mk.to, m->width, opacity});
        }
    }
}

void DrawListBuilder::addLamps(DrawList& list, bool dark) {
    // Also keeps a negative limit from reaching the cast to an unsigned size below, where it would
    // become a huge cap.
    if (budget.maxLamps <= 0) return;
    const Vec3 eye = list.camera.position;
    for (const Light* l : lamps_) {
        if ((l->onlyInDark && !dark) || l->intensity <= 0 || l->range <= 0) continue;
        const Object& o = l->object();
        LocalLight ll;
        ll.position = o.worldPosition();
        // A lamp whose light cannot reach the camera's surroundings is left out early.
        if (squaredDistance(ll.position, eye) > (budget.drawDistance + l->range) * (budget.drawDistance + l->range))
            continue;
        ll.direction = o.worldRotation().rotate(Vec3{0, 0, 1});
        ll.colour = Rgba{l->color.r * l->intensity, l->color.g * l->intensity, l->color.b * l->intensity, 1};
        ll.range = l->range;
        if (l->kind == LightKind::Spot) {
            // spotAngle is the full cone. At 60 degrees the half-angle is 30, so cosOuter is about
            // 0.866, and full strength holds up to 21 degrees, where cosInner is about 0.934. A
            // point light skips this and keeps -2, which is below any cosine.
            const float half = std::clamp(l->spotAngle, 1.0f, 179.0f) * 0.5f * 3.14159265f / 180.0f;
            ll.cosOuter = std::cos(half);
            ll.cosInner = std::cos(half * 0.7f);
        }
        list.lights.push_back(ll);
    }
    // Too many: the lamps nearest the camera light the frame.
    const std::size_t cap = static_cast<std::size_t>(std::min(budget.maxLamps, DrawList::kMaxLocalLights));
    if (list.lights.size() > cap) {
        // Only splits the list so that the nearest cap lamps come first, in no particular order
        // among themselves; a full sort is not needed to drop the rest.
        std::nth_element(list.lights.begin(), list.lights.begin() + static_cast<std::ptrdiff_t>(cap), list.lights.end(),
                         [&](const LocalLight& a, const LocalLight& b) {
                             return squaredDistance(a.position, eye) < squaredDistance(b.position, eye);
                         });
        list.lights.resize(cap);
    }
}

// Goes depth first, parent before children. An inactive or destroyed object hides its whole
// subtree, which is why testing activeSelf is enough, while a disabled component leaves out only
// itself.
void DrawListBuilder::walk(Object& o, Walk& w) {
    if (!o.activeSelf() || o.isDestroyed()) return;
    for (const auto& cp : o.components()) {
        if (!cp->enabled()) continue;
        // Components that draw nothing fail the cast and are passed over; the others pick their
        // own visit overload through accept.
        if (const auto* drawn = dynamic_cast<const DrawnComponent*>(cp.get())) drawn->accept(w);
    }
    for (const auto& child : o.children()) walk(*child, w);
}

}  // namespace lh::gfx
