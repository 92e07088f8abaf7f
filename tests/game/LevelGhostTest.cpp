// SPDX-License-Identifier: MIT
// The ghost of a level's best run: after a finish, the next run of the level has a see-through
// truck with no body or collider that follows the best run's path on the run's clock; the
// setting "ghost.show" turns it off, and a level never finished has none.
#include <gtest/gtest.h>

#include <sys/stat.h>  // mkfifo

#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/ScenarioHooks.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/Material.h"
#include "engine/scene/MeshRenderer.h"
#include "game/flow/LevelsController.h"
#include "game/flow/SavedProgress.h"
#include "game/level/GhostTrack.h"
#include "game/level/LevelGhost.h"
#include "game/level/LevelRun.h"
#include "tests/TestEngine.h"

namespace {

class Ghost : public ::testing::Test {
public:
    void TearDown() override { game::LevelsController::LevelNo = 0; }
    void start(lhtest::TestEngine& te) {
        game::LevelsController::LevelNo = 1;
        ASSERT_TRUE(te->scenes().loadNow(2));
        te.frames(1);
    }
    game::LevelGhost* ghostOf(lhtest::TestEngine& te) { return te.find("/LevelRun")->getComponent<game::LevelGhost>(); }
    // A first run of level 1: three seconds on the spot, then put in the finish zone.
    void finishOnce(lhtest::TestEngine& te) {
        ASSERT_TRUE(te->launch());
        te.frames(1);
        start(te);
        EXPECT_EQ(ghostOf(te)->ghost(), nullptr) << "no best run yet";
        te.run(3);
        lh::Object* truck = te.find("/Truck");
        lh::Object* zone = te.find("/Levels/Level01/Finish");
        truck->setWorldRotation(zone->worldRotation());
        truck->setWorldPosition(zone->worldPosition());
        te->hooks().zeroVelocities(*truck);
        te.run(0.7f);
        ASSERT_TRUE(std::filesystem::exists(game::SavedProgress::ghostFile(te.dataDir(), 1)));
    }
};

TEST_F(Ghost, TheBestRunDrivesAlongsideAsASeeThroughTruckThatTouchesNothing) {
    lhtest::TestEngine te;
    finishOnce(te);
    game::GhostTrack track;
    ASSERT_EQ(track.load(game::SavedProgress::ghostFile(te.dataDir(), 1)), "");

    start(te);
    lh::Object* g = ghostOf(te)->ghost();
    ASSERT_NE(g, nullptr);
    std::vector<lh::MeshRenderer*> parts;
    g->getComponentsInChildren(parts);
    EXPECT_GE(parts.size(), 5u);
    for (auto* p : parts) EXPECT_LT(p->material.shared()->color.a, 1.0f) << p->object().name();
    EXPECT_EQ(g->getComponentInChildren<lh::RigidBody>(), nullptr);
    EXPECT_EQ(g->getComponentInChildren<lh::Collider>(), nullptr);
    // Two seconds into the run it stands where the best run was after as many steps.
    te.run(2);
    const auto* run = te.find("/LevelRun")->getComponent<game::LevelRun>();
    const game::GhostTrack::Pose want = track.at(run->elapsedSeconds() / 0.02f);
    EXPECT_NEAR(lh::distance(g->worldPosition(), want.position), 0, 1e-3f);
    // Past the end of its run it waits in the finish zone, where the best run ended.
    te.run(2);
    EXPECT_NEAR(lh::distance(g->worldPosition(), track.poses.back().position), 0, 1e-3f);
    EXPECT_LT(lh::distance(g->worldPosition(), te.find("/Levels/Level01/Finish")->worldPosition()), 6);
}

// A ghost file changed outside the game (or half written by a full disk) is not trusted: one
// warning naming it, no ghost, and the level plays on.
TEST_F(Ghost, AChangedGhostFileIsRefusedWithOneWarning) {
    lhtest::TestEngine te;
    finishOnce(te);
    const auto file = game::SavedProgress::ghostFile(te.dataDir(), 1);
    std::string text;
    {
        std::ifstream in(file, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        text = s.str();
    }
    const size_t pose = text.find('\n', text.find("poses ")) + 1;
    text[pose] = text[pose] == '1' ? '2' : '1';
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
    start(te);
    EXPECT_EQ(ghostOf(te)->ghost(), nullptr);
    EXPECT_EQ(te->log().countContaining("warning: ghost: " + file.string() + ": damaged (its checksum does not match)"),
              1);
    te.run(1);
    EXPECT_EQ(te.find("/Ghost"), nullptr);
}

TEST_F(Ghost, TheSettingTurnsItOff) {
    lhtest::TestEngine te(std::map<std::string, std::string>{{"ghost.show", "false"}});
    finishOnce(te);
    start(te);
    EXPECT_EQ(ghostOf(te)->ghost(), nullptr);
    EXPECT_EQ(te.find("/Ghost"), nullptr);
}

// Something that is no file in the ghost's place (a named pipe, a link to a device) holds up
// nothing: the level starts at once without a ghost, with one warning saying what it is.
TEST_F(Ghost, NoFileInTheGhostsPlaceHoldsUpTheLevel) {
    const struct {
        const char* what;
        std::function<void(const std::filesystem::path&)> make;
        const char* says;
    } cases[] = {
        {"a named pipe", [](const std::filesystem::path& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0600), 0); },
         "it is a named pipe, not a file"},
        {"a link to /dev/zero", [](const std::filesystem::path& f) { std::filesystem::create_symlink("/dev/zero", f); },
         "it is a device, not a file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        lhtest::TestEngine te;
        const auto file = game::SavedProgress::ghostFile(te.dataDir(), 1);
        std::filesystem::create_directories(file.parent_path());
        c.make(file);
        ASSERT_TRUE(te->launch());
        start(te);
        te.frames(2);
        EXPECT_EQ(ghostOf(te)->ghost(), nullptr);
        EXPECT_EQ(te->log().countContaining("warning: ghost: " + file.string() + ": cannot be read (" + c.says + ")"),
                  1);
    }
}

}  // namespace
