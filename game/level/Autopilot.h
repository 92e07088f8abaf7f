// SPDX-License-Identifier: MIT
// A driver for testers and the headless demo: it follows the level's road line through the same
// driving axes the keys move, at the careful speeds the road asks for (or, reckless, far too fast
// and braking late), says how it is getting on in the log, and records how the level ended.
// It stays idle unless the command line (or a test) switches it on (LevelSession).
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Refs.h"
#include "engine/data/TypeBuilder.h"

namespace lh {
class RoadLine;
}

namespace game {

class LevelSession;

class Autopilot : public lh::Component {
public:
    enum class Mode { Off, Careful, Reckless };

    // How the last autopiloted level went; `done` once it was won or lost.
    struct Outcome {
        bool done = false;
        bool won = false;
        int level = 0;
        float seconds = 0;  // game time from the level's start
        int cargoOn = 0, cargoAll = 0;
        int recoveries = 0;  // times the truck was put back on the road
        std::string reason;  // why it was lost
        std::string line() const;
    };

    lh::ObjectRef truck;
    float timeLimit = 480;    // seconds of game time before it gives up (3 x par where the level has one)
    float offRoadLimit = 10;  // seconds off the road before it gives the level up
    float stuckLimit = 30;    // seconds without getting on along the road (backing off spent) before it gives up
    float reportEvery = 10;   // seconds of game time between progress lines

    void start() override;
    void update() override;
    void onDestroy() override;

    // Cargo bodies of the truck's shown cargo group, and how many of them still ride on its bed.
    static void countCargo(const lh::Object& truck, int& onBed, int& all);

    static void reflect(lh::TypeBuilder<Autopilot>& t);

private:
    void drive(lh::RoadLine& road, float dt);
    void finish(bool won, std::string reason);
    Outcome& outcome();

    Mode mode_ = Mode::Off;  // as the session asked when the level began
    LevelSession* session_ = nullptr;
    Outcome idle_;  // where the outcome goes without a session
    double startedAt_ = 0;
    float par_ = 0;  // the level's par time; 0: none
    double nextReport_ = 0;
    float along_ = 0;        // where the truck is on the road line
    float bestAlong_ = 0;    // the farthest it has come
    double progressAt_ = 0;  // when it last came farther
    double reverseUntil_ = -1;
    double offRoadSince_ = -1;
    int unsticks_ = 0;
    lh::Vec3 lastPosition_;
    bool havePosition_ = false;
    bool warned_ = false;
    int listening_ = 0;  // the handle of its ear on the level's events
    // What the level's zones told: won, or lost and why ("cargo in Pond").
    bool completed_ = false, failed_ = false;
    std::string failure_;
};

}  // namespace game
