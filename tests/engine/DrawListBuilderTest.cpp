// SPDX-License-Identifier: MIT
// The scene walk that fills each rendered frame: which camera, light, sky and fog a scene gives,
// which objects are drawn with which mesh and texture, terrain meshes shared between tiles, and
// resources made once and reused.
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "engine/core/Object.h"
#include "engine/scene/AssetLibrary.h"
#include "engine/scene/DrawListBuilder.h"
#include "engine/scene/MeshRenderer.h"
#include "engine/scene/Terrain.h"
#include "tests/TestEngine.h"

namespace {

// GPU stand-in: hands out handles and remembers what it was asked to make.
struct FakeGpu {
    int meshesMade = 0, texturesMade = 0, meshesFreed = 0, texturesFreed = 0;
    std::map<lh::gfx::MeshHandle, std::size_t> vertices;
    lh::gfx::RenderResources resources() {
        lh::gfx::RenderResources r;
        r.createMesh = [this](const lh::gfx::MeshData& m) {
            auto h = static_cast<lh::gfx::MeshHandle>(++meshesMade);
            vertices[h] = m.vertices.size();
            return h;
        };
        r.destroyMesh = [this](lh::gfx::MeshHandle) { ++meshesFreed; };
        r.createTexture = [this](const lh::gfx::Image&) {
            return static_cast<lh::gfx::TextureHandle>(1000 + ++texturesMade);
        };
        r.destroyTexture = [this](lh::gfx::TextureHandle) { ++texturesFreed; };
        return r;
    }
};

const char* kScene = R"({
  "name": "walk",
  "render": {"ambient": 0.4, "sky": "SkyEvening", "fog": true, "fogDensity": 0.01, "fogColor": [0.1, 0.2, 0.3]},
  "terrainData": {"Ground": {"size": [100, 10, 100], "resolution": 9, "heights": "hills", "amplitude": 0.1, "layers": ["Grass", "Dirt"]}},
  "objects": [
    {"name": "Sun", "rotation": [90, 0, 0], "components": [{"type": "Light", "intensity": 0.8}]},
    {"name": "LowCam", "position": [0, 1, 0], "components": [{"type": "Camera", "depth": 0}]},
    {"name": "HighCam", "position": [5, 9, 5], "components": [{"type": "Camera", "depth": 2, "fieldOfView": 50}]},
    {"name": "HiddenCam", "active": false, "components": [{"type": "Camera", "depth": 9}]},
    {"name": "Truck", "position": [1, 2, 3], "scale": [2, 2, 2], "components": [{"type": "MeshRenderer", "mesh": "box", "material": "TruckMat"}]},
    {"name": "Crate", "components": [{"type": "MeshRenderer", "mesh": "box", "material": "Wood"}]},
    {"name": "Off", "active": false, "components": [{"type": "MeshRenderer", "mesh": "sphere", "material": "Wood"}]},
    {"name": "Disabled", "components": [{"type": "MeshRenderer", "mesh": "rock", "material": "Rock", "enabled": false}]},
    {"name": "Arrow", "components": [{"type": "MeshRenderer", "mesh": "arrow", "material": "ArrowMat", "castShadows": false}]},
    {"name": "TileA", "position": [-100, 0, 0], "components": [{"type": "Terrain", "data": "Ground"}]},
    {"name": "TileB", "position": [0, 0, 0], "components": [{"type": "Terrain", "data": "Ground"}]},
    {"name": "Rain", "position": [0, 10, 0], "components": [{"type": "ParticleEffect", "kind": "rain", "area": [40, 20, 40]}]}
  ]})";

class DrawListBuilderTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(engine.loadScene(kScene), "");
        builder = std::make_unique<lh::gfx::DrawListBuilder>(engine.engine(), gpu.resources());
    }
    const lh::gfx::MeshInstance* instanceAt(lh::Vec3 p) {
        for (const auto& m : list.meshes)
            if (lh::distance(m.world.translationPart(), p) < 1e-3f) return &m;
        return nullptr;
    }

    lhtest::TestEngine engine;
    FakeGpu gpu;
    std::unique_ptr<lh::gfx::DrawListBuilder> builder;
    lh::gfx::DrawList list;
};

TEST_F(DrawListBuilderTest, TheSceneGivesCameraLightSkyAndFog) {
    builder->build(list);
    ASSERT_TRUE(builder->foundCamera());
    // The highest depth among enabled cameras on active objects.
    EXPECT_NEAR(list.camera.position.y, 9, 1e-4);
    EXPECT_NEAR(list.camera.fovYDegrees, 50, 1e-4);
    // A light pitched 90 degrees down shines straight down.
    EXPECT_NEAR(list.light.direction.y, -1, 1e-4);
    EXPECT_NEAR(list.light.intensity, 0.8, 1e-4);
    EXPECT_NEAR(list.ambientIntensity, 0.4, 1e-4);
    const auto evening = lh::gfx::SkyLook::preset(lh::gfx::SkyKind::Evening);
    EXPECT_FLOAT_EQ(list.sky.zenith.r, evening.zenith.r);
    EXPECT_TRUE(list.fog.enabled);
    EXPECT_NEAR(list.fog.density, 0.01, 1e-6);
    // Under an evening sky the fog fades into the horizon rather than the scene's daylight colour.
    EXPECT_FLOAT_EQ(list.fog.colour.r, evening.horizon.r);
}

TEST_F(DrawListBuilderTest, ActiveEnabledRenderersAreDrawnWithTheirMaterials) {
    builder->build(list);
    // Truck, crate and arrow; not the hidden sphere nor the disabled rock.
    ASSERT_EQ(list.meshes.size(), 3u);
    const auto* truck = instanceAt({1, 2, 3});
    ASSERT_NE(truck, nullptr);
    EXPECT_NEAR(truck->world.at(0, 0), 2, 1e-5);  // the object's scale is the mesh's size
    EXPECT_NE(truck->texture, 0u);
    EXPECT_TRUE(truck->castsShadow);
    for (const auto& m : list.meshes) {
        if (m.emissive > 0) {
            EXPECT_FALSE(m.castsShadow);  // the unlit arrow
        }
    }
    // One box mesh for both boxes, one arrow: meshes are made once per name.
    EXPECT_EQ(gpu.meshesMade, 2 + 1);  // box, arrow and the one terrain mesh
}

TEST_F(DrawListBuilderTest, ChangingAMaterialsTextureChangesEveryObjectDrawnWithIt) {
    builder->build(list);
    const auto before = instanceAt({1, 2, 3})->texture;
    auto mat = engine->assets().material("TruckMat");
    mat->setMainTexture(engine->assets().texture("PaintBlue"));
    builder->build(list);
    const auto after = instanceAt({1, 2, 3})->texture;
    EXPECT_NE(before, after);
    // Back to red: the first texture again, not a new one.
    mat->setMainTexture(engine->assets().texture("PaintRed"));
    const int made = gpu.texturesMade;
    builder->build(list);
    EXPECT_EQ(instanceAt({1, 2, 3})->texture, before);
    EXPECT_EQ(gpu.texturesMade, made);
}

TEST_F(DrawListBuilderTest, TilesShareOneMeshAndSeeNewLayersTogether) {
    builder->build(list);
    ASSERT_EQ(list.terrain.size(), 2u);
    EXPECT_EQ(list.terrain[0].mesh, list.terrain[1].mesh);
    EXPECT_EQ(builder->terrainMeshCount(), 1);
    EXPECT_EQ(list.terrain[0].layerCount, 2);
    EXPECT_NEAR(list.terrain[0].world.translationPart().x, -100, 1e-4);
    const auto firstLayer = list.terrain[0].layers[0];

    auto* tile = engine.find("/TileA")->getComponent<lh::Terrain>();
    std::vector<lh::TerrainLayer> layers(3);
    layers[0].texture = engine->assets().texture("Snow");
    layers[1].texture = engine->assets().texture("SnowIce");
    layers[2].texture = engine->assets().texture("Rock");
    tile->terrainData().setLayers(layers);
    builder->build(list);
    for (const auto& t : list.terrain) {
        EXPECT_EQ(t.layerCount, 3);
        EXPECT_NE(t.layers[0], firstLayer);
        EXPECT_EQ(t.layers[0], list.terrain[0].layers[0]);
    }
    EXPECT_EQ(builder->terrainMeshCount(), 1);
}

TEST_F(DrawListBuilderTest, WeatherFollowsTheViewInsideItsArea) {
    builder->build(list);
    ASSERT_EQ(list.particles.size(), 1u);
    const auto& rain = list.particles[0];
    EXPECT_EQ(rain.kind, lh::gfx::ParticleKind::Rain);
    EXPECT_GT(rain.count, 0);
    EXPECT_LE(rain.extent.x, 20.0f + 1e-4f);
    // Leaving the area leaves the rain behind.
    engine.find("/HighCam")->setWorldPosition({500, 9, 500});
    builder->build(list);
    EXPECT_TRUE(list.particles.empty());
}

TEST_F(DrawListBuilderTest, FarObjectsAreLeftOutAndUnknownMeshesAreNotDrawn) {
    builder->budget.drawDistance = 5;
    builder->build(list);
    EXPECT_EQ(list.meshes.size(), 0u);  // everything is farther than 5 m from the high camera

    auto* mr = engine.find("/Crate")->getComponent<lh::MeshRenderer>();
    mr->mesh = "teapot";
    builder->budget.drawDistance = 1000;
    builder->build(list);
    builder->build(list);
    EXPECT_EQ(list.meshes.size(), 2u);
    EXPECT_EQ(builder->mesh("teapot"), 0u);
}

TEST_F(DrawListBuilderTest, EverythingMadeIsFreedOnce) {
    builder->build(list);
    builder.reset();
    EXPECT_EQ(gpu.meshesFreed, gpu.meshesMade);
    EXPECT_EQ(gpu.texturesFreed, gpu.texturesMade);
}

TEST(DrawListBuilderSky, SkyMaterialNamesPickTheLook) {
    struct Row {
        const char* sky;
        lh::gfx::SkyKind kind;
    };
    const Row rows[] = {{"SkyDay", lh::gfx::SkyKind::Day},
                        {"SkyNight", lh::gfx::SkyKind::Night},
                        {"SkyEvening", lh::gfx::SkyKind::Evening}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.sky);
        lhtest::TestEngine engine;
        ASSERT_EQ(engine.loadScene(std::string(R"({"name": "s", "render": {"sky": ")") + r.sky +
                                   R"("}, "objects": [{"name": "Sun", "components": [{"type": "Light"}]}]})"),
                  "");
        FakeGpu gpu;
        lh::gfx::DrawListBuilder b(engine.engine(), gpu.resources());
        lh::gfx::DrawList list;
        b.build(list);
        EXPECT_FALSE(b.foundCamera());
        EXPECT_FLOAT_EQ(list.sky.zenith.b, lh::gfx::SkyLook::preset(r.kind).zenith.b);
        // The same light is dimmer and bluer as the moon.
        if (r.kind == lh::gfx::SkyKind::Night) {
            EXPECT_LT(list.light.colour.r, 0.5f);
        } else {
            EXPECT_GT(list.light.colour.r, 0.5f);
        }
        EXPECT_TRUE(list.shadows);
        // The software-GL budget leaves out only the moon's shadows.
        b.budget.moonShadows = false;
        b.build(list);
        EXPECT_EQ(list.shadows, r.kind != lh::gfx::SkyKind::Night);
    }
}

// A truck's lamps under each sky: headlights marked onlyInDark light night and dusk, never day;
// the first directional light stays the sun whatever order the lamps come in.
TEST(DrawListBuilderLamps, LampsLightTheDarkAndTheSunStaysTheSun) {
    struct Row {
        const char* sky;
        std::size_t lamps;  // the always-on point light, plus the headlight after dark
    };
    const Row rows[] = {{"SkyDay", 1}, {"SkyEvening", 2}, {"SkyNight", 2}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.sky);
        lhtest::TestEngine engine;
        ASSERT_EQ(engine.loadScene(std::string(R"({"name": "s", "render": {"sky": ")") + r.sky + R"("}, "objects": [
          {"name": "Cam", "position": [0, 2, -5], "components": [{"type": "Camera"}]},
          {"name": "Head", "position": [0, 1, 3], "rotation": [90, 0, 0], "components": [
            {"type": "Light", "kind": "spot", "intensity": 2, "color": [1, 0.5, 0.25], "range": 30, "spotAngle": 60, "onlyInDark": true}]},
          {"name": "Sun", "rotation": [90, 0, 0], "components": [{"type": "Light", "intensity": 0.7}]},
          {"name": "Tail", "position": [0, 1, -3], "components": [{"type": "Light", "kind": "point", "range": 5}]},
          {"name": "Dark", "position": [0, 1, -3], "components": [{"type": "Light", "kind": "point", "intensity": 0}]}]})"),
                  "");
        FakeGpu gpu;
        lh::gfx::DrawListBuilder b(engine.engine(), gpu.resources());
        lh::gfx::DrawList list;
        b.build(list);
        EXPECT_NEAR(list.light.intensity, 0.7f, 1e-5);
        ASSERT_EQ(list.lights.size(), r.lamps);
        for (const auto& l : list.lights) {
            if (l.cosOuter < -1.5f) {
                EXPECT_NEAR(l.range, 5, 1e-5);  // the point light
                continue;
            }
            // The spot: its colour times its intensity, its cone of 60 degrees, pointing down.
            EXPECT_NEAR(l.colour.r, 2, 1e-5);
            EXPECT_NEAR(l.colour.g, 1, 1e-5);
            EXPECT_NEAR(l.cosOuter, std::cos(30 * 3.14159265f / 180), 1e-4);
            EXPECT_GT(l.cosInner, l.cosOuter);
            EXPECT_NEAR(l.direction.y, -1, 1e-4);
        }
    }
}

TEST(DrawListBuilderLamps, TheNearestLampsWithinTheBudgetAreKept) {
    std::string objects = R"({"name": "Cam", "components": [{"type": "Camera"}]})";
    for (int i = 0; i < 12; ++i)
        objects += R"(, {"name": "L)" + std::to_string(i) + R"(", "position": [0, 0, )" + std::to_string(100 - i * 8) +
                   R"(], "components": [{"type": "Light", "kind": "point"}]})";
    lhtest::TestEngine engine;
    ASSERT_EQ(engine.loadScene(R"({"name": "s", "objects": [)" + objects + "]}"), "");
    FakeGpu gpu;
    lh::gfx::DrawListBuilder b(engine.engine(), gpu.resources());
    lh::gfx::DrawList list;
    b.build(list);
    ASSERT_EQ(list.lights.size(), static_cast<std::size_t>(lh::gfx::DrawList::kMaxLocalLights));
    for (const auto& l : list.lights) EXPECT_LE(l.position.z, 100 - 4 * 8) << "a far lamp was kept";
    b.budget.maxLamps = 2;
    b.build(list);
    ASSERT_EQ(list.lights.size(), 2u);
    for (const auto& l : list.lights) EXPECT_LE(l.position.z, 100 - 10 * 8);
    b.budget.maxLamps = 0;
    b.build(list);
    EXPECT_TRUE(list.lights.empty());
}

TEST(DrawListBuilderLamps, ALightOfAnUnknownKindIsAnErrorNamingTheField) {
    lhtest::TestEngine engine;
    const std::string error = engine.loadScene(
        R"({"name": "s", "objects": [{"name": "Lamp", "components": [{"type": "Light", "kind": "laser"}]}]})");
    EXPECT_NE(error.find("Lamp"), std::string::npos) << error;
    EXPECT_NE(error.find("kind"), std::string::npos) << error;
    EXPECT_NE(error.find("\"spot\""), std::string::npos) << error;
}

// Glossy, water and reflector materials reach the frame: ice, wet mud and open water look like what
// they are, and a road post's reflector shines back into the headlights.
TEST(DrawListBuilderLamps, GlossWaterAndRetroComeFromTheMaterial) {
    lhtest::TestEngine engine;
    ASSERT_EQ(engine.loadScene(R"({"name": "s", "objects": [
      {"name": "Pond", "position": [1, 0, 0], "components": [{"type": "MeshRenderer", "material": "Water"}]},
      {"name": "Ice", "position": [2, 0, 0], "components": [{"type": "MeshRenderer", "material": "Ice"}]},
      {"name": "Road", "position": [3, 0, 0], "components": [{"type": "MeshRenderer", "material": "Road"}]},
      {"name": "Post", "position": [4, 0, 0], "components": [{"type": "MeshRenderer", "mesh": "post", "material": "ReflectorPost"}]}]})"),
              "");
    FakeGpu gpu;
    lh::gfx::DrawListBuilder b(engine.engine(), gpu.resources());
    lh::gfx::DrawList list;
    b.build(list);
    ASSERT_EQ(list.meshes.size(), 4u);
    for (const auto& m : list.meshes) {
        const float x = m.world.translationPart().x;
        SCOPED_TRACE(x);
        EXPECT_EQ(m.water, x == 1);
        if (x == 1) {
            EXPECT_LT(m.colour.a, 1);  // see-through, drawn after the opaque world
        }
        EXPECT_EQ(m.gloss > 0, x == 1 || x == 2);
        EXPECT_EQ(m.retro > 0, x == 4);
    }
}

}  // namespace
