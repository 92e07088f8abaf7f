// SPDX-License-Identifier: MIT
// The run being driven: its time since the level's set-up (counted in physics steps, so it is the
// same at every frame rate), speed, distance to the finish zone, cargo still on the bed out of
// what was loaded, and recoveries. It hears of the finish and the failure from the level's zones
// (LevelEvents): the run's time and final pose are those of the physics step in which the body
// its finish zone waits for arrived; once the completion shows, the run's stars are worked out,
// the level's best is saved (SavedProgress) and the panel's results line is filled in. Every run
// records the driving input of each step; a replay feeds a recording's instead (the command
// line's choices reach it through LevelSession).
#pragma once

#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Refs.h"
#include "engine/data/TypeBuilder.h"
#include "engine/input/InputRecording.h"
#include "engine/physics/VehicleRecovery.h"
#include "game/level/GhostTrack.h"
#include "game/level/LevelEvents.h"

namespace lh {
class Engine;
class UiText;
}  // namespace lh

namespace game {

class LevelManager;

class LevelRun : public lh::Component {
public:
    lh::ComponentRef<LevelManager> levelManager;     // the truck and the level objects
    lh::ComponentRef<lh::UiText> starsText;          // on the completion panel
    lh::ComponentRef<lh::VehicleRecovery> recovery;  // the truck's way back onto the road
    lh::ComponentRef<lh::UiText> resultsText;
    std::vector<float> parTimes;          // seconds, level 1 first, 0: none; empty: the level catalogue's
    lh::Vec3 bedMin{-1.3f, 0.2f, -3.4f};  // the load bed, in the truck's own frame
    lh::Vec3 bedMax{1.3f, 3.0f, 1.2f};

    void start() override;
    void lateUpdate() override;
    void fixedUpdate() override;
    void onDestroy() override;

    enum class Phase { Waiting, Running, Arrived, Won, Lost };
    Phase phase() const { return phase_; }
    bool ended() const { return phase_ == Phase::Won || phase_ == Phase::Lost; }
    int level() const { return level_; }
    float elapsedSeconds() const;
    float speedKmh() const;          // magnitude, 0 without a truck
    float distanceToFinish() const;  // metres along the road (straight off it); negative without a finish zone
    int cargoLoaded() const { return static_cast<int>(cargo_.size()); }
    int cargoOnBoard() const;
    int recoveries() const;  // counted here and by the truck's recovery
    float parTime() const;
    // A recovery (the truck put back on the road) counts against the run.
    void countRecovery() { ++recoveries_; }

    // Set when the run ended: the stars it earned, the cargo it delivered and whether its time
    // is the level's new best.
    int stars() const { return stars_; }
    int delivered() const { return delivered_; }
    bool newBest() const { return newBest_; }

    bool replaying() const { return replaying_; }
    lh::Object& truck() const { return truck_.get(); }
    // A replay: whether every recorded step has been played.
    bool replayFinished() const { return replaying_ && replayDone_; }
    // The truck's pose at the end of the run: at its arrival, after a replay's last step, or now.
    lh::Vec3 finalPosition() const;
    lh::Vec3 finalAngles() const;  // pitch, yaw, roll in degrees
    // "level 3: won in 41.24 s, cargo 4/4, 3 stars, recoveries 0" (also "lost after", "not
    // finished after").
    std::string resultLine() const;
    // "final pose X Y Z YAW PITCH ROLL", every number in full precision.
    std::string poseLine() const;
    const lh::InputRecording& recording() const { return recording_; }

    // What replays are checked against: the version of the gameplay scene's data, and the game's.
    static std::string levelDataVersion(const std::filesystem::path& assetsDir);
    static std::string gameVersion();

    // A headless level run (recorded or replayed) at `fps` frames a second: until the run ends, a
    // replay has played all its steps, or `maxFrames` (when not negative); then prints the result
    // line and "final pose X Y Z YAW PITCH ROLL". Returns the exit code.
    static int playHeadless(lh::Engine& engine, int fps, int maxFrames, std::ostream& out);

    static void reflect(lh::TypeBuilder<LevelRun>& t);

private:
    void begin();
    void heard(const LevelEvent& event);
    void arrived();
    void end(Phase how);
    void stopRecording();
    void saveRecordFile();
    void snapshot(long steps);

    Phase phase_ = Phase::Waiting;
    int level_ = 0;
    long steps_ = 0;
    int recoveries_ = 0;
    std::vector<lh::ObjectRef> cargo_;
    lh::ObjectRef truck_;
    lh::ObjectRef finishZone_;
    int stars_ = 0;
    int delivered_ = 0;
    bool newBest_ = false;
    lh::InputRecording recording_;
    GhostTrack path_;  // the truck's path, for the ghost of a new best
    int tap_ = 0;
    bool replaying_ = false, replayDone_ = false;
    size_t replayStep_ = 0;
    bool haveFinalPose_ = false;
    long finalSteps_ = 0;
    int finalCargo_ = 0;
    lh::Vec3 finalPosition_, finalAngles_;
    bool recordSaved_ = false;
    int listening_ = 0;  // the handle of this run's ear on the level's events
    // What the zones told during the frame, settled in the late update.
    bool completed_ = false, failed_ = false;
};

}  // namespace game
