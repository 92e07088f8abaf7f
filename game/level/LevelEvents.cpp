// SPDX-License-Identifier: MIT
// A listener may stop listening (or another begin) while an event is told: each hears the event
// from the list as it stood when the event was raised.
#include "game/level/LevelEvents.h"

#include <algorithm>
#include <exception>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"

namespace game {

int LevelEvents::listen(Listener listener) {
    listeners_.push_back({++next_, std::move(listener)});
    return next_;
}

void LevelEvents::stopListening(int handle) {
    std::erase_if(listeners_, [handle](const Entry& e) { return e.handle == handle; });
}

void LevelEvents::raise(const LevelEvent& event) {
    const std::vector<Entry> now = listeners_;
    for (const Entry& e : now) {
        try {
            e.listener(event);
        } catch (const std::exception& x) { log_.error(std::string("level events: a listener failed: ") + x.what()); }
    }
}

void LevelEvents::raise(lh::Engine& engine, const LevelEvent& event) {
    if (LevelEvents* events = engine.subsystem<LevelEvents>()) events->raise(event);
}

void LevelEvents::addFinishZone(lh::Object& zone) { zones_.emplace_back(&zone); }

void LevelEvents::removeFinishZone(const lh::Object& zone) {
    auto it =
        std::find_if(zones_.begin(), zones_.end(), [&](const lh::ObjectRef& z) { return z.getIfAlive() == &zone; });
    if (it != zones_.end()) zones_.erase(it);
    // Zones destroyed without leaving (their scene gone) go too.
    std::erase_if(zones_, [](const lh::ObjectRef& z) { return !z.getIfAlive(); });
}

lh::Object* LevelEvents::nearestFinishZone(lh::Vec3 point) const {
    lh::Object* best = nullptr;
    float nearest = 0;
    for (const lh::ObjectRef& z : zones_) {
        lh::Object* o = z.getIfAlive();
        if (!o) continue;
        const lh::Vec3 d = o->worldPosition() - point;
        const float dist = d.x * d.x + d.z * d.z;
        if (!best || dist < nearest) {
            best = o;
            nearest = dist;
        }
    }
    return best;
}

}  // namespace game
