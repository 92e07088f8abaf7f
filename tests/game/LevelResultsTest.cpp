// SPDX-License-Identifier: MIT
// The driving display and the results of a run: the figures against a scripted drive on level 1,
// the stars of a run that keeps its cargo and of one that loses it, the best kept under keys of
// its own and on disk as soon as the panel shows, and level selection showing it.
#include <gtest/gtest.h>

#include <sys/wait.h>  // waitpid on the killed player
#include <unistd.h>    // fork, pipe

#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstdlib>  // rand for the moments of the kills
#include <ctime>
#include <filesystem>
#include <string>

#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/ScenarioHooks.h"
#include "engine/core/SceneManager.h"
#include "engine/input/InputRecording.h"
#include "engine/physics/VehicleController.h"
#include "engine/physics/VehicleRecovery.h"
#include "engine/store/Prefs.h"
#include "engine/ui/UiText.h"
#include "game/flow/LevelsController.h"
#include "game/flow/SavedProgress.h"
#include "game/level/GhostTrack.h"
#include "game/level/LevelRun.h"
#include "game/level/RunScore.h"
#include "tests/TempDir.h"
#include "tests/TestEngine.h"

namespace {

class Results : public ::testing::Test {
public:
    void TearDown() override {
        game::LevelsController::LevelNo = 0;
        te->input().setKey("Up", false);
    }
    void start(int level) {
        ASSERT_TRUE(te->launch());
        te.frames(1);
        game::LevelsController::LevelNo = level;
        ASSERT_TRUE(te->scenes().loadNow(2));
        te.frames(1);
        truck = te.find("/Truck");
        run = te.find("/LevelRun")->getComponent<game::LevelRun>();
    }
    std::string text(const std::string& path) { return te.find(path)->getComponent<lh::UiText>()->text; }
    std::string display(const char* figure) { return text(std::string("/LevelUI/DrivingDisplay/") + figure); }
    void place(lh::Object& o, lh::Vec3 at) {
        o.setWorldPosition(at);
        te->hooks().zeroVelocities(o);
    }
    // Puts the truck in level 1's finish zone and waits for the completion panel.
    void finishLevelOne() {
        lh::Object* zone = te.find("/Levels/Level01/Finish");
        truck->setWorldRotation(zone->worldRotation());
        place(*truck, zone->worldPosition());
        te.run(0.7f);
        ASSERT_TRUE(te.find("/LevelUI/LevelCompletePanel")->activeInHierarchy());
    }

    lhtest::TestEngine te;
    lh::Object* truck = nullptr;
    game::LevelRun* run = nullptr;
};

TEST_F(Results, TheDisplayFollowsAScriptedDrive) {
    start(1);
    const int n = run->cargoLoaded();
    ASSERT_GE(n, 3);  // level 1 carries its logs
    const std::string all = "cargo " + std::to_string(n) + "/" + std::to_string(n);
    const float startDistance = run->distanceToFinish();
    ASSERT_GT(startDistance, 50);
    te.run(1);
    EXPECT_EQ(display("Speed"), "0 km/h");
    EXPECT_EQ(display("Time"), "time 0:01.0");
    EXPECT_EQ(display("Cargo"), all);
    EXPECT_EQ(display("Recoveries"), "recoveries 0");

    te->input().setKey("Up", true);
    te.run(4);
    const float kmh = std::fabs(truck->getComponent<lh::VehicleController>()->speedKmh());
    ASSERT_GT(kmh, 10) << "the truck should be under way";
    EXPECT_EQ(display("Speed"), std::to_string(static_cast<int>(std::floor(kmh + 0.5f))) + " km/h");
    EXPECT_EQ(display("Time"), "time 0:05.0");
    const float d = run->distanceToFinish();
    EXPECT_LT(d, startDistance - 5) << "the drive goes towards the finish";
    EXPECT_EQ(display("Distance"), "finish " + std::to_string(static_cast<int>(std::floor(d))) + " m");
    EXPECT_EQ(display("Cargo"), all);

    // A log pushed off the bed no longer counts as on board.
    lh::Object* log = te.find("/Truck/WoodenLogs/Log1");
    place(*log, truck->worldPosition() + lh::Vec3{6, 0, 0});
    te.frames(1);
    EXPECT_EQ(display("Cargo"), "cargo " + std::to_string(n - 1) + "/" + std::to_string(n));
    run->countRecovery();
    te.frames(1);
    EXPECT_EQ(display("Recoveries"), "recoveries 1");
    // The truck's own way back onto the road counts too.
    te.find("/LevelUI/Recovery")->getComponent<lh::VehicleRecovery>()->recover();
    te.frames(1);
    EXPECT_EQ(display("Recoveries"), "recoveries 2");
}

TEST_F(Results, StarsCountTheFinishTheCargoAndThePar) {
    struct Case {
        const char* what;
        bool loseALog;
        float par;  // 0: no par time
        int stars;
    };
    const Case cases[] = {
        {"all cargo, within par", false, 600, 3},
        {"all cargo, over par", false, 1, 2},
        {"a log lost, within par", true, 600, 2},
        {"a log lost, no par time", true, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        start(1);
        run->parTimes.assign(15, 0);
        run->parTimes[0] = c.par;
        te.run(2);
        if (c.loseALog) {
            lh::Object* log = te.find("/Truck/WoodenLogs/Log2");
            place(*log, truck->worldPosition() + lh::Vec3{0, 0, -15});
        }
        finishLevelOne();
        EXPECT_EQ(run->stars(), c.stars);
        const int n = run->cargoLoaded();
        EXPECT_EQ(run->delivered(), c.loseALog ? n - 1 : n);
        EXPECT_EQ(text("/LevelUI/LevelCompletePanel/Dialog/Stars"), game::RunScore::starText(c.stars));
        const std::string results = text("/LevelUI/LevelCompletePanel/Dialog/Results");
        const std::string cargo = "cargo " + std::to_string(c.loseALog ? n - 1 : n) + "/" + std::to_string(n);
        EXPECT_NE(results.find(cargo), std::string::npos) << results;
        te->prefs().deleteKey("Stars1");
        te->prefs().deleteKey("BestTime1");
    }
}

TEST_F(Results, TheBestIsOnDiskAtOnceAndSurvivesARelaunch) {
    start(1);
    te.run(3);
    finishLevelOne();
    const int ms = te->prefs().getInt("BestTime1", 0);
    EXPECT_NEAR(ms, run->elapsedSeconds() * 1000, 1);
    EXPECT_GE(ms, 3000);
    EXPECT_TRUE(run->newBest());
    EXPECT_NE(text("/LevelUI/LevelCompletePanel/Dialog/Results").find("NEW BEST"), std::string::npos);
    // As a kill right after the finish would leave it: a second reader of the file sees the record.
    {
        lh::Prefs other(te->prefs().file(), te->log());
        EXPECT_EQ(other.getInt("BestTime1", 0), ms);
        EXPECT_EQ(other.getInt("Stars1", 0), run->stars());
        EXPECT_EQ(other.getInt("Level2", 0), 1);
    }
    // A slower run keeps the best; the unlock keys are untouched by the records.
    ASSERT_TRUE(te->relaunch());
    te.frames(1);
    start(1);
    te.run(6);
    finishLevelOne();
    EXPECT_FALSE(run->newBest());
    EXPECT_EQ(te->prefs().getInt("BestTime1", 0), ms);
    for (const std::string& k : te->prefs().keys())
        EXPECT_TRUE(k.rfind("Level", 0) != 0 || k == "Level2") << k << " is an unlock key no finish writes";
}

// A player who kills the game the moment the completion panel shows keeps the record and the
// unlock: the child process finishes level 1, says where its store is, and dies by SIGKILL.
TEST(ResultsKill, TheRecordSurvivesAKillRightAfterTheFinish) {
    int pipeEnds[2];
    ASSERT_EQ(pipe(pipeEnds), 0);
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        close(pipeEnds[0]);
        struct Player : Results {
            void TestBody() override {}
        } player;
        player.start(1);
        player.te.run(3);
        player.finishLevelOne();
        if (::testing::Test::HasFailure()) _exit(1);
        const std::string said = player.te->prefs().file().string() + "\n" + player.te.dataDir().string() + "\n";
        if (write(pipeEnds[1], said.data(), said.size()) != static_cast<ssize_t>(said.size())) _exit(1);
        raise(SIGKILL);
        _exit(2);  // not reached
    }
    close(pipeEnds[1]);
    std::string file, dataDir;
    char c = 0;
    while (read(pipeEnds[0], &c, 1) == 1 && c != '\n') file += c;
    while (read(pipeEnds[0], &c, 1) == 1 && c != '\n') dataDir += c;
    close(pipeEnds[0]);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the child did not reach the panel";
    ASSERT_FALSE(file.empty());

    lh::Log log;
    log.setEcho(false);
    int ms = 0;
    {
        lh::Prefs prefs(file, log);
        EXPECT_GE(prefs.getInt("BestTime1", 0), 3000);
        EXPECT_GE(prefs.getInt("Stars1", 0), 1);
        EXPECT_EQ(prefs.getInt("Level2", 0), 1);
        ms = prefs.getInt("BestTime1", 0);
    }
    EXPECT_TRUE(log.lines().empty()) << log.lines().front();
    // The replay and the ghost on disk are that very run's: its steps up to the arrival, and a
    // pose every fifth of them and one at the end.
    lh::InputRecording replay;
    game::GhostTrack ghost;
    ASSERT_EQ(replay.load(game::SavedProgress::replayFile(dataDir, 1)), "");
    ASSERT_EQ(ghost.load(game::SavedProgress::ghostFile(dataDir, 1)), "");
    const int steps = ms / 20;
    EXPECT_GE(replay.steps.size(), static_cast<size_t>(steps));
    EXPECT_EQ(ghost.poses.size(),
              static_cast<size_t>((steps + game::GhostTrack::kEvery - 1) / game::GhostTrack::kEvery + 1));
    std::error_code ec;
    if (!dataDir.empty()) std::filesystem::remove_all(dataDir, ec);
}

// Finishes of ever better runs, each with a replay and a ghost of a megabyte or so, killed at
// random moments again and again: after each kill (and the next start's settling) the store's
// best time, the replay and the ghost are one run's, no acknowledged record is lost, and nothing
// half written is left in the data folder.
TEST(ResultsKill, RecordReplayAndGhostAgreeAfterAKillAtAnyMoment) {
    constexpr int kRounds = 30;
    lhtest::TempDir dir;
    std::srand(static_cast<unsigned>(std::time(nullptr)));
    // Run k: 600 s less k tenths, a step every 20 ms and a pose every 100 ms, named in its files.
    auto msOf = [](int k) { return 600000 - 100 * k; };
    int acknowledged = 0;
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int ack[2];
        ASSERT_EQ(pipe(ack), 0);
        const pid_t child = fork();
        ASSERT_NE(child, -1);
        if (child == 0) {
            close(ack[0]);
            lh::Log log;
            log.setEcho(false);
            lh::Prefs prefs(dir.path / "prefs.db", log);
            game::SavedProgress progress(prefs, dir.path);
            progress.settleInterruptedFinishes();
            const int started = 0;
            if (write(ack[1], &started, sizeof started) != static_cast<ssize_t>(sizeof started)) _exit(5);
            // On from the run the store holds: it may be one the last child had no time to acknowledge.
            const int stored = prefs.getInt("BestTime1", 0);
            for (int k = stored ? (600000 - stored) / 100 + 1 : 1;; ++k) {
                lh::InputRecording replay;
                replay.level = 1;
                replay.levelVersion = "run" + std::to_string(k);
                replay.steps.resize(static_cast<size_t>(msOf(k) / 20));
                for (size_t i = 0; i < replay.steps.size(); ++i)
                    replay.steps[i].steer = static_cast<float>(i % 1000) / 1000.0f;  // every step a line
                game::GhostTrack ghost;
                ghost.level = 1;
                ghost.levelVersion = replay.levelVersion;
                ghost.poses.resize(static_cast<size_t>(msOf(k) / 100));
                if (!progress.recordFinish(1, 1 + k % 3, static_cast<float>(msOf(k)) / 1000.0f, replay, ghost).newBest)
                    _exit(4);
                if (write(ack[1], &k, sizeof k) != static_cast<ssize_t>(sizeof k)) _exit(5);
            }
        }
        close(ack[1]);
        int started = -1;
        ASSERT_EQ(read(ack[0], &started, sizeof started), static_cast<ssize_t>(sizeof started));
        // Every other round waits for a first finish on disk, so on a slow or busy disk some kills
        // still land among later finishes rather than all before the first.
        if (round % 2 == 1) {
            int first = 0;
            ASSERT_EQ(read(ack[0], &first, sizeof first), static_cast<ssize_t>(sizeof first));
            acknowledged = std::max(acknowledged, first);
        }
        usleep(static_cast<useconds_t>(std::rand() % 40000));
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped by itself with " << WEXITSTATUS(status);
        for (int k = 0; read(ack[0], &k, sizeof k) == static_cast<ssize_t>(sizeof k);)
            acknowledged = std::max(acknowledged, k);
        close(ack[0]);

        lh::Log log;
        log.setEcho(false);
        lh::Prefs prefs(dir.path / "prefs.db", log);
        game::SavedProgress(prefs, dir.path).settleInterruptedFinishes();
        const int ms = prefs.getInt("BestTime1", 0);
        if (acknowledged == 0 && ms == 0) continue;  // killed before the first record
        ASSERT_LE(ms, msOf(acknowledged)) << "an acknowledged record was lost";
        const int k = (600000 - ms) / 100;
        lh::InputRecording replay;
        game::GhostTrack ghost;
        ASSERT_EQ(replay.load(game::SavedProgress::replayFile(dir.path, 1)), "");
        ASSERT_EQ(ghost.load(game::SavedProgress::ghostFile(dir.path, 1)), "");
        EXPECT_EQ(replay.levelVersion, "run" + std::to_string(k)) << "the replay is another run's than the record";
        EXPECT_EQ(ghost.levelVersion, replay.levelVersion) << "the ghost is another run's than the replay";
        EXPECT_EQ(replay.steps.size(), static_cast<size_t>(ms / 20));
        EXPECT_EQ(ghost.poses.size(), static_cast<size_t>(ms / 100));
        EXPECT_EQ(prefs.getInt("Stars1", 0), k == 1 ? 2 : 3) << "the stars are the best ever reached";
        for (const auto& e : std::filesystem::directory_iterator(dir.path / "replays")) {
            const std::string name = e.path().filename().string();
            EXPECT_TRUE(name == "level1.replay" || name == "level1.ghost") << "left behind: " << name;
        }
        EXPECT_FALSE(prefs.hasKey(game::SavedProgress::pendingKey(1)));
    }
    EXPECT_GT(acknowledged, 0);
}

// The run learns of its end from the zones themselves: a panel shown by anything else (a test, a
// scene mistake) ends nothing and writes no record.
TEST_F(Results, APanelShownByHandEndsNothing) {
    start(1);
    te.run(1);
    for (const char* panel : {"/LevelUI/LevelCompletePanel", "/LevelUI/LevelFailPanel"}) {
        SCOPED_TRACE(panel);
        te.find(panel)->setActive(true);
        te.frames(3);
        EXPECT_EQ(run->phase(), game::LevelRun::Phase::Running);
        te.find(panel)->setActive(false);
    }
    EXPECT_FALSE(te->prefs().hasKey("Stars1"));
    EXPECT_FALSE(te->prefs().hasKey("BestTime1"));
    finishLevelOne();
    EXPECT_EQ(run->phase(), game::LevelRun::Phase::Won);
}

// The garage takes the crashed car in at once and shows its panels a second later while the game
// runs on: the run is timed to the car's arrival and won when the panels show.
TEST_F(Results, TheGarageFinishIsTimedAtTheArrivalAndWonWithItsPanels) {
    start(4);
    te.run(2);
    place(*truck, te.find("/Levels/Level04/PushApproach")->worldPosition());
    lh::Object* wreck = te.find("/Levels/Level04/CrashedCar");
    place(*wreck, te.find("/Levels/Level04/GarageZone")->worldPosition());
    for (int f = 0; f < 10 && wreck->activeSelf(); ++f) te.frames(1);
    ASSERT_FALSE(wreck->activeSelf()) << "the garage took the car in";
    EXPECT_EQ(run->phase(), game::LevelRun::Phase::Arrived);
    const float arrivedAt = run->elapsedSeconds();
    te.run(0.9f);
    EXPECT_EQ(run->phase(), game::LevelRun::Phase::Arrived);
    EXPECT_FALSE(te->prefs().hasKey("BestTime4"));
    te.run(0.2f);
    ASSERT_TRUE(te.find("/LevelUI/LevelCompletePanel")->activeInHierarchy());
    EXPECT_EQ(run->phase(), game::LevelRun::Phase::Won);
    EXPECT_FLOAT_EQ(run->elapsedSeconds(), arrivedAt) << "the wait behind the garage door is not the run's";
    EXPECT_EQ(te->prefs().getInt("BestTime4", 0), static_cast<int>(std::lround(arrivedAt * 1000)));
    EXPECT_EQ(te->prefs().getInt("Level5", 0), 1);
    EXPECT_NE(text("/LevelUI/LevelCompletePanel/Dialog/Results").find("NEW BEST"), std::string::npos);
}

// Driving into the finish twice before the panel shows runs the zone's sequence twice (its unlock
// too), but the run is timed by the first arrival and its record written once.
TEST_F(Results, ASecondEntryBeforeThePanelWritesTheRecordOnce) {
    start(1);
    te.run(2);
    const lh::Vec3 away = truck->worldPosition();
    lh::Object* zone = te.find("/Levels/Level01/Finish");
    truck->setWorldRotation(zone->worldRotation());
    place(*truck, zone->worldPosition());
    te.frames(2);
    ASSERT_EQ(run->phase(), game::LevelRun::Phase::Arrived);
    const float arrivedAt = run->elapsedSeconds();
    place(*truck, away);
    te.frames(3);
    place(*truck, zone->worldPosition());
    te.frames(3);
    te.run(0.4f);
    ASSERT_TRUE(te.find("/LevelUI/LevelCompletePanel")->activeInHierarchy());
    EXPECT_EQ(run->phase(), game::LevelRun::Phase::Won);
    const int ms = te->prefs().getInt("BestTime1", 0);
    EXPECT_EQ(ms, static_cast<int>(std::lround(arrivedAt * 1000)));
    // The game stopped behind the panel; once it runs again the second sequence ends as well.
    te->time().setScale(1);
    te.run(0.5f);
    EXPECT_EQ(te->log().countContaining("info: unlock: Level2 saved"), 2) << "both sequences ran to their end";
    EXPECT_FLOAT_EQ(run->elapsedSeconds(), arrivedAt);
    EXPECT_TRUE(run->newBest()) << "a second record would have found no better time";
    EXPECT_EQ(te->prefs().getInt("BestTime1", 0), ms);
    EXPECT_NE(text("/LevelUI/LevelCompletePanel/Dialog/Results").find("NEW BEST"), std::string::npos);
}

TEST_F(Results, LevelSelectionShowsEachLevelsRecord) {
    te->prefs().setInt("Stars3", 2);
    te->prefs().setInt("BestTime3", 83400);
    te->prefs().setInt("Stars5", 7);  // nonsense: no record
    ASSERT_TRUE(te->launch());
    game::LevelsController::LevelNo = 0;
    ASSERT_TRUE(te->scenes().loadNow(1));
    te.frames(1);
    te.find("/MenuCanvas/LevelSelectionPanel")->setActive(true);
    te.frames(1);
    const std::string base = "/MenuCanvas/LevelSelectionPanel/Levels/Level";
    EXPECT_EQ(text(base + "3/Record"), "\u2605\u2605\u2606 1:23.4");
    EXPECT_EQ(text(base + "1/Record"), "");
    EXPECT_EQ(text(base + "5/Record"), "");
}

TEST(LevelRecordRule, StarsAndTimesKeepTheBetterOfEach) {
    lhtest::TestEngine te;
    lh::Prefs& p = te->prefs();
    game::SavedProgress progress(te.engine());
    // Each run's replay and ghost, told apart by the number of steps and poses they hold.
    auto runOf = [](size_t steps) {
        lh::InputRecording r;
        r.level = 4;
        r.steps.resize(steps);
        return r;
    };
    auto ghostOf = [](size_t poses) {
        game::GhostTrack g;
        g.level = 4;
        g.poses.resize(poses);
        return g;
    };
    // What the data folder holds as the level's best run: its steps and its ghost's poses.
    auto bestFiles = [&] {
        lh::InputRecording r;
        game::GhostTrack g;
        if (!r.load(game::SavedProgress::replayFile(te.dataDir(), 4)).empty()) return std::string("no replay");
        if (!g.load(game::SavedProgress::ghostFile(te.dataDir(), 4)).empty()) return std::string("no ghost");
        return std::to_string(r.steps.size()) + "/" + std::to_string(g.poses.size());
    };
    game::SavedProgress::Best r = progress.recordFinish(4, 2, 61.25f, runOf(3063), ghostOf(613));
    EXPECT_TRUE(r.newBest);
    EXPECT_EQ(p.getInt("Stars4", 0), 2);
    EXPECT_EQ(p.getInt("BestTime4", 0), 61250);
    EXPECT_EQ(bestFiles(), "3063/613");
    // more stars, slower: the stars rise, the time and the best run stay
    r = progress.recordFinish(4, 3, 70, runOf(3500), ghostOf(700));
    EXPECT_FALSE(r.newBest);
    EXPECT_EQ(p.getInt("Stars4", 0), 3);
    EXPECT_EQ(p.getInt("BestTime4", 0), 61250);
    EXPECT_EQ(bestFiles(), "3063/613");
    // faster with fewer stars: the time falls and the best run is this one, the stars stay
    r = progress.recordFinish(4, 1, 50, runOf(2500), ghostOf(500));
    EXPECT_TRUE(r.newBest);
    EXPECT_EQ(p.getInt("Stars4", 0), 3);
    EXPECT_EQ(p.getInt("BestTime4", 0), 50000);
    EXPECT_EQ(bestFiles(), "2500/500");
    EXPECT_EQ(progress.best(4).stars, 3);
    EXPECT_EQ(progress.best(4).bestTimeMs, 50000);
    EXPECT_FALSE(p.hasKey("Level4"));
    EXPECT_FALSE(p.hasKey("Level5"));
    EXPECT_EQ(game::RunScore::formatTime(83.44f), "1:23.4");
    EXPECT_EQ(game::RunScore::formatTime(0), "0:00.0");
    EXPECT_EQ(game::RunScore::formatTime(-5), "0:00.0");
}

}  // namespace
