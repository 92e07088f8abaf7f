// SPDX-License-Identifier: MIT
// A level's own ground: its pictures read into heights (the triangles cut as the renderer and the
// physics cut them), a bad file said once on one line and the scene going on without that ground,
// the shared terrain tile giving way under it in the physics and in the drawn frame, and whole
// again once the patch is hidden.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/DrawListBuilder.h"
#include "engine/scene/GroundPatch.h"
#include "engine/scene/Image.h"
#include "tests/TestEngine.h"

namespace {

using lh::Vec3;

// A grey picture of `w` x `h` samples, row by row from the top (the patch's edge of least z).
void greyPng(const std::filesystem::path& file, int w, int h, const std::vector<int>& grey) {
    lh::gfx::Image img(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const auto v = static_cast<std::uint8_t>(grey[static_cast<size_t>(y * w + x)]);
            img.setPixel(x, y, v, v, v, 255);
        }
    std::string error;
    ASSERT_TRUE(img.savePng(file, error)) << error;
}

void lookPng(const std::filesystem::path& file, int w, int h) {
    lh::gfx::Image img(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) img.setPixel(x, y, 255, 0, 0, 40);
    std::string error;
    ASSERT_TRUE(img.savePng(file, error)) << error;
}

// An assets folder of its own: a 3 x 3 patch whose middle is a pit, and one flat all over.
class GroundPatchTest : public ::testing::Test {
protected:
    GroundPatchTest() {
        lhtest::writeFile(assets.path / "materials.json", R"({"textures": {}, "materials": {}})");
        greyPng(assets.path / "pit.png", 3, 3, {255, 255, 255, 255, 0, 255, 255, 255, 255});
        greyPng(assets.path / "flat.png", 3, 3, std::vector<int>(9, 0));
        greyPng(assets.path / "wide.png", 4, 3, std::vector<int>(12, 0));
        lookPng(assets.path / "look.png", 3, 3);
        te = std::make_unique<lhtest::TestEngine>(std::map<std::string, std::string>{}, true, assets.path);
    }

    // A flat terrain tile at y 0 over -20..20, and a patch over -5..5 whose heights lie between
    // `low` and low + 6 metres.
    std::string scene(const std::string& heights, float low, const std::string& extra = "") {
        return R"({"name": "ground", "terrainData": {"Flat": {"size": [40, 10, 40], "resolution": 17, "heights": "flat"}},
          "objects": [
            {"name": "Tile", "position": [-20, 0, -20], "components": [{"type": "Terrain", "data": "Flat"}]},
            {"name": "Patch", "position": [-5, 0, -5], "components": [{"type": "GroundPatch", "heights": ")" +
               heights + R"(", "look": "look.png", "size": [10, 6, 10], "low": )" + std::to_string(low) +
               R"(, "layers": "Flat"}]})" + extra + "]}";
    }
    std::string box(const std::string& name, Vec3 p) {
        return R"(, {"name": ")" + name + R"(", "position": [)" + std::to_string(p.x) + ", " + std::to_string(p.y) +
               ", " + std::to_string(p.z) +
               R"(], "components": [{"type": "RigidBody", "mass": 10}, {"type": "BoxCollider"}]})";
    }
    void steps(int n) {
        for (int i = 0; i < n; ++i) (*te)->frame(lh::Time::kFixedStep);
    }
    float y(const std::string& path) { return te->find(path)->worldPosition().y; }
    // Error lines but those of the bare assets folder (no settings, scenes or levels in it).
    int errorLines() {
        int n = 0;
        for (const auto& l : (*te)->log().lines())
            n += l.rfind("error:", 0) == 0 && l.find("settings.json") == std::string::npos &&
                         l.find("build.json") == std::string::npos && l.find("catalogue.json") == std::string::npos
                     ? 1
                     : 0;
        return n;
    }

    lhtest::TempDir assets;
    std::unique_ptr<lhtest::TestEngine> te;
};

TEST_F(GroundPatchTest, ThePicturesGiveTheHeightsCutIntoTheTrianglesEveryoneCuts) {
    ASSERT_EQ(te->loadScene(scene("pit.png", -3)), "");
    auto grid = te->find("/Patch")->getComponent<lh::GroundPatch>()->grid();
    ASSERT_TRUE(grid);
    EXPECT_EQ(grid->columns, 3);
    EXPECT_EQ(grid->rows, 3);
    EXPECT_FLOAT_EQ(grid->at(0, 0), 3);   // white: low + the height range
    EXPECT_FLOAT_EQ(grid->at(1, 1), -3);  // black: low
    EXPECT_FLOAT_EQ(grid->lowest, -3);
    EXPECT_FLOAT_EQ(grid->highest, 3);
    EXPECT_EQ(grid->look[3], 40) << "the look's alpha, how wet it is";
    // The first cell's corners: 3, 3 along x, 3 along z, -3 across. Its diagonal runs from
    // (5, 0) to (0, 5): at (2, 2) the point is on the triangle of the cell's least corner,
    // at (3, 3) on the one of the pit; bilinear reading would give 1.56 at both.
    EXPECT_NEAR(grid->heightAt(2, 2, 10, 10), 3, 1e-4f);
    EXPECT_NEAR(grid->heightAt(3, 3, 10, 10), 3 - 6 * 0.2f, 1e-4f);
    EXPECT_NEAR(grid->heightAt(5, 5, 10, 10), -3, 1e-4f);
    EXPECT_NEAR(grid->heightAt(-4, 20, 10, 10), 3, 1e-4f) << "held to the edge";
    EXPECT_EQ(errorLines(), 0);
}

TEST_F(GroundPatchTest, ABadFileIsSaidOnceOnOneLineAndTheSceneGoesOnWithoutThatGround) {
    struct Case {
        const char* heights;
        const char* look;
        const char* size;
        const char* says;
    };
    const Case cases[] = {
        {"missing.png", "look.png", "[10, 6, 10]", "GroundPatch on /Patch: heights: "},
        {"../pit.png", "look.png", "[10, 6, 10]", "must be a file inside the assets folder"},
        {"/etc/passwd", "look.png", "[10, 6, 10]", "heights: \"/etc/passwd\" must be a file inside the assets folder"},
        {"wide.png", "look.png", "[10, 6, 10]", "look: "},
        {"pit.png", "", "[10, 6, 10]", "look: names no file"},
        {"pit.png", "look.png", "[0, 6, 10]", "size: needs a length and a breadth above 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.heights + std::string(" / ") + c.size);
        te = std::make_unique<lhtest::TestEngine>(std::map<std::string, std::string>{}, true, assets.path);
        std::string json = scene(c.heights, -3, box("Crate", {0, 3, 0}));
        const std::string look = R"("look": "look.png")";
        json.replace(json.find(look), look.size(), std::string(R"("look": ")") + c.look + "\"");
        json.replace(json.find("[10, 6, 10]"), 11, c.size);
        ASSERT_EQ(te->loadScene(json), "");
        steps(60);
        EXPECT_EQ(errorLines(), 1);
        EXPECT_EQ((*te)->log().countContaining(c.says), 1);
        // Without it the tile is whole: the crate lands on the shared ground.
        EXPECT_NEAR(y("/Crate"), 0.5f, 0.05f);
        lh::gfx::DrawListBuilder builder((*te).engine(), {});
        lh::gfx::DrawList list;
        builder.build(list);
        EXPECT_TRUE(list.groundCuts.empty());
        EXPECT_EQ(errorLines(), 1) << "said once, not every frame";
    }
}

TEST_F(GroundPatchTest, TheTileGivesWayUnderThePatchUntilThePatchIsHidden) {
    // The patch is a hollow 3 m under the tile: what falls on it rests down there; beside it the
    // tile still holds.
    ASSERT_EQ(te->loadScene(scene("flat.png", -3, box("InPit", {0, 2, 0}) + box("Beside", {12, 2, 12}))), "");
    steps(150);
    EXPECT_NEAR(y("/InPit"), -2.5f, 0.05f);
    EXPECT_NEAR(y("/Beside"), 0.5f, 0.05f);

    // Drawn: the patch's own pieces, and the cut the tile's vertices sink in.
    lh::gfx::DrawListBuilder builder((*te).engine(), {});
    lh::gfx::DrawList list;
    builder.build(list);
    int own = 0;
    for (const auto& t : list.terrain) own += t.ownGround ? 1 : 0;
    EXPECT_EQ(own, 1);
    ASSERT_EQ(list.groundCuts.size(), 1u);
    EXPECT_FLOAT_EQ(list.groundCuts[0].minX, -5);
    EXPECT_FLOAT_EQ(list.groundCuts[0].maxZ, 5);

    // Hidden (another level shown): the tile is whole again, drawn and solid.
    te->find("/Patch")->setActive(false);
    te->find("/InPit")->setWorldPosition({0, 2, 0});
    (*te)->hooks().zeroVelocities(*te->find("/InPit"));
    steps(150);
    EXPECT_NEAR(y("/InPit"), 0.5f, 0.05f);
    builder.build(list);
    EXPECT_TRUE(list.groundCuts.empty());
    for (const auto& t : list.terrain) EXPECT_FALSE(t.ownGround);
    EXPECT_EQ(errorLines(), 0);
}

}  // namespace
