// The figures of the run being driven: time since the level's set-up (counted in physics steps,
// so it is the same at every frame rate), speed, straight-line distance to the level's finish
// zone, cargo still on the bed out of what was loaded, and recoveries. When the completion panel
// shows, the run's stars are worked out, the level's best is saved and the panel's results line
// is filled in.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Refs.h"
#include "engine/data/TypeBuilder.h"

namespace lh {
class UiText;
}

namespace game {

class LevelManager;

class LevelRun : public lh::Component {
public:
    lh::ComponentRef<LevelManager> levelManager;  // the truck and the level objects
    lh::ObjectRef completionPanel;                // its showing ends the run as won
    lh::ComponentRef<lh::UiText> resultsText;     // on the completion panel
    std::vector<float> parTimes;                  // seconds, level 1 first; 0: no par time
    lh::Vec3 bedMin{-1.3f, 0.2f, -3.4f};          // the load bed, in the truck's own frame
    lh::Vec3 bedMax{1.3f, 3.0f, 1.2f};

    void lateUpdate() override;
    void fixedUpdate() override;

    // Whether the run has begun (the level's set-up is done) or ended at the completion panel.
    bool running() const { return phase_ == Phase::Running; }
    bool finished() const { return phase_ == Phase::Finished; }
    int level() const { return level_; }
    float elapsedSeconds() const;
    float speedKmh() const;          // magnitude, 0 without a truck
    float distanceToFinish() const;  // metres, straight line; negative when the level has no finish zone
    int cargoLoaded() const { return static_cast<int>(cargo_.size()); }
    int cargoOnBoard() const;
    int recoveries() const { return recoveries_; }
    float parTime() const;
    // A recovery (the truck put back on the road) counts against the run.
    void countRecovery() { ++recoveries_; }

    // Set when the run ended: the stars it earned, the cargo it delivered and whether its time
    // is the level's new best.
    int stars() const { return stars_; }
    int delivered() const { return delivered_; }
    bool newBest() const { return newBest_; }

    static void reflect(lh::TypeBuilder<LevelRun>& t);

private:
    enum class Phase { Waiting, Running, Finished };
    void begin();
    void finish();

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
};

}  // namespace game
