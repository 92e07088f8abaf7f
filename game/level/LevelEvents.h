// SPDX-License-Identifier: MIT
// What the level's finish and failure zones tell whoever follows the run (the level run, the
// autopilot): the body a finish zone waits for arriving, the completion showing, the failure
// showing. Listeners learn of a finish from here rather than by watching panels or searching the
// scene for zones. The finish zones in play are listed here too, so the run can pick the one it
// drives to. A service of the game's engine (engine.subsystem<LevelEvents>()); everything happens
// on the main thread, during the callbacks that raise it.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Refs.h"
#include "engine/core/Subsystem.h"

namespace lh {
class Engine;
class Log;
class Object;
}  // namespace lh

namespace game {

struct LevelEvent {
    enum class Kind {
        Arrived,    // the body a finish zone waits for entered it, in this physics step
        Completed,  // the finish zone's completion panels show: the level is won
        Failed,     // a failure object's panel shows: the level is lost
    };
    Kind kind = Kind::Arrived;
    const lh::Object* zone = nullptr;  // the finish zone or failure object that raised it
    std::string reason;                // Failed: what lies where ("cargo in Pond", "truck in River")
};

class LevelEvents : public lh::Subsystem {
public:
    using Listener = std::function<void(const LevelEvent&)>;

    explicit LevelEvents(lh::Log& log) : log_(log) {}

    // Returns the handle stopListening takes (never 0).
    int listen(Listener listener);
    void stopListening(int handle);
    // Tells every listener, in the order they began to listen. A listener that throws is one
    // error line; the others still hear it and the zone's own steps go on.
    void raise(const LevelEvent& event);
    // The same on the engine's events, when the game is registered with it.
    static void raise(lh::Engine& engine, const LevelEvent& event);

    // The finish zones in play: a zone joins as it comes into play (shown and enabled) and
    // leaves as it goes.
    void addFinishZone(lh::Object& zone);
    void removeFinishZone(const lh::Object& zone);
    // Of the finish zones in play, the nearest to `point` across the ground (the first to join
    // of equally near ones); nullptr without one.
    lh::Object* nearestFinishZone(lh::Vec3 point) const;

private:
    struct Entry {
        int handle;
        Listener listener;
    };
    lh::Log& log_;
    std::vector<Entry> listeners_;
    std::vector<lh::ObjectRef> zones_;
    int next_ = 0;
};

}  // namespace game
