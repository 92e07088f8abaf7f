// SPDX-License-Identifier: MIT
// The autopilot steers by pure pursuit (a point on the road line a little ahead, farther the
// faster it goes) and holds the speed that lets it slow, at a gentle deceleration, for every
// slower stretch ahead. The reckless driver goes far faster, looks only a short way ahead and
// brakes as if the truck stopped on the spot, which is how cargo ends up in the pond.
#include "game/level/Autopilot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/DrivingAxes.h"
#include "engine/physics/RoadLine.h"
#include "engine/physics/VehicleController.h"
#include "game/flow/LevelsController.h"
#include "game/level/LevelCatalogue.h"
#include "game/level/LevelEvents.h"
#include "game/level/LevelSession.h"

namespace game {

namespace {

constexpr const char* kSource = "autopilot";
constexpr int kMaxUnsticks = 4;  // times it backs off when stuck before it stops trying

struct Style {
    float speedFactor;  // times the road's careful speed
    float speedFloor;   // km/h it never goes below where the road allows more than walking pace
    float maxKmh;
    float deceleration;  // m/s^2 it counts on when slowing for what lies ahead
    float lookMin, lookPerMs;
};

constexpr Style kCareful{1.0f, 0.0f, 90.0f, 1.4f, 6.0f, 0.55f};
// Two and a half times the careful pace and never under 65 km/h where the road allows more than
// walking pace, braking only at the last moment (as if the truck stopped at 2.5 g).
constexpr Style kReckless{2.5f, 65.0f, 95.0f, 25.0f, 4.0f, 0.25f};

}  // namespace

std::string Autopilot::Outcome::line() const {
    char buf[256];
    if (won)
        std::snprintf(buf, sizeof buf, "level %d: won in %.2f s, cargo %d/%d, recoveries %d", level, seconds, cargoOn,
                      cargoAll, recoveries);
    else
        std::snprintf(buf, sizeof buf, "level %d: lost (%s) after %.2f s, cargo %d/%d, recoveries %d", level,
                      reason.c_str(), seconds, cargoOn, cargoAll, recoveries);
    return buf;
}

void Autopilot::countCargo(const lh::Object& truck, int& onBed, int& all) {
    onBed = all = 0;
    lh::Vec3 at = truck.worldPosition();
    lh::Quat back = truck.worldRotation().conjugate();
    for (auto& group : truck.children()) {
        if (!group->activeInHierarchy()) continue;
        for (auto& body : group->children()) {
            if (body->tag() != "Box") continue;
            ++all;
            // On the bed: over the chassis behind the cab, below the top of the rails' reach.
            lh::Vec3 p = back.rotate(body->worldPosition() - at);
            if (std::abs(p.x) < 1.5f && p.z > -3.8f && p.z < 1.4f && p.y > 0.0f && p.y < 3.5f) ++onBed;
        }
    }
}

Autopilot::Outcome& Autopilot::outcome() { return session_ ? session_->autopilotOutcome : idle_; }

void Autopilot::start() {
    session_ = engine().subsystem<LevelSession>();
    mode_ = session_ ? session_->autopilot : Mode::Off;
    if (mode_ == Mode::Off) return;
    if (auto* events = engine().subsystem<LevelEvents>())
        listening_ = events->listen([this](const LevelEvent& e) {
            if (e.kind == LevelEvent::Kind::Completed) completed_ = true;
            // The first failure says why; the reports after it only repeat it.
            if (e.kind == LevelEvent::Kind::Failed && !failed_) {
                failed_ = true;
                failure_ = e.reason;
            }
        });
    startedAt_ = time().now();
    nextReport_ = startedAt_ + reportEvery;
    progressAt_ = startedAt_;
    Outcome& out = outcome();
    out = Outcome{};
    out.level = LevelsController::LevelNo;
    const LevelCatalogue::Level* level = LevelCatalogue::of(engine()).find(out.level);
    par_ = level ? level->par : 0;
    log().info(std::string("autopilot: driving level ") + std::to_string(out.level) +
               (mode_ == Mode::Reckless ? " recklessly" : " carefully"));
}

void Autopilot::onDestroy() {
    if (auto* events = engine().subsystem<LevelEvents>(); events && listening_) events->stopListening(listening_);
    listening_ = 0;
}

void Autopilot::finish(bool won, std::string reason) {
    Outcome& out = outcome();
    out.done = true;
    out.won = won;
    out.reason = std::move(reason);
    out.seconds = static_cast<float>(time().now() - startedAt_);
    countCargo(truck.get(), out.cargoOn, out.cargoAll);
    if (auto* axes = engine().subsystem<lh::DrivingAxes>()) axes->clearSource(kSource);
    log().info("autopilot: " + out.line());
}

void Autopilot::update() {
    if (mode_ == Mode::Off || outcome().done) return;
    lh::Object& t = truck.get();
    lh::Vec3 p = t.worldPosition();
    // A jump no truck drives in one frame: the game put it back on the road (after the first
    // second, in which the level itself may put the truck at its start point).
    if (havePosition_ && time().now() - startedAt_ > 1 && lh::distance(p, lastPosition_) > 4.0f) ++outcome().recoveries;
    lastPosition_ = p;
    havePosition_ = true;

    // Told by the zones since the last update (a failure in this frame's physics steps, a
    // completion in the last frame's sequences).
    if (completed_) return finish(true, "");
    if (failed_) return finish(false, failure_.empty() ? "failed" : failure_);
    double now = time().now();
    lh::RoadLine* road = lh::RoadLine::live(engine().scenes().active());
    if (!road || road->points.size() < 2) {
        if (now - startedAt_ < 2) return;  // the level's objects show a frame after the scene starts
        if (!warned_)
            log().warning("autopilot: level " + std::to_string(outcome().level) + " has no road line to follow");
        warned_ = true;
        return finish(false, "no road line");
    }
    if (now - startedAt_ > (par_ > 0 ? 3 * par_ : timeLimit)) return finish(false, "out of time");
    drive(*road, time().deltaTime());
    if (offRoadSince_ >= 0 && now - offRoadSince_ > offRoadLimit) return finish(false, "off the road");
    // Wedged against a rail or sunk in mud: once backing off has not helped, waiting for three
    // times par only wastes the player's time.
    if (unsticks_ >= kMaxUnsticks && now - progressAt_ > stuckLimit) return finish(false, "stuck");

    if (now >= nextReport_) {
        nextReport_ += reportEvery;
        int on = 0, all = 0;
        countCargo(t, on, all);
        auto* vc = t.getComponent<lh::VehicleController>();
        char buf[160];
        std::snprintf(buf, sizeof buf, "autopilot: %.0f s, %.0f/%.0f m, %.0f km/h, cargo %d/%d", now - startedAt_,
                      along_, road->length(), vc ? vc->speedKmh() : 0.0f, on, all);
        log().info(buf);
    }
}

void Autopilot::drive(lh::RoadLine& road, float dt) {
    auto* axes = engine().subsystem<lh::DrivingAxes>();
    lh::Object& t = truck.get();
    auto* vc = t.getComponent<lh::VehicleController>();
    if (!axes || !vc || dt <= 0) return;
    const Style& style = mode_ == Mode::Reckless ? kReckless : kCareful;
    double now = time().now();

    lh::Vec3 p = t.worldPosition();
    lh::RoadLine::Place place = road.locate(p, along_ - 15, along_ + 30);
    if (place.distance > road.width) place = road.locate(p);  // put somewhere else: find it again
    along_ = place.along;
    if (place.distance <= road.width / 2 + 4) offRoadSince_ = -1;
    else if (offRoadSince_ < 0) offRoadSince_ = now;
    if (along_ > bestAlong_ + 1) {
        bestAlong_ = along_;
        progressAt_ = now;
    }

    float v = vc->speedKmh() / 3.6f;  // m/s, negative backwards
    lh::Vec3 fw = t.worldRotation().rotate({0, 0, 1});
    float heading = std::atan2(fw.x, fw.z);

    // Stuck against something (a kerb, the wreck turned sideways): back off a little, then go on.
    if (now < reverseUntil_) {
        lh::Vec3 dir = road.directionAt(along_);
        float off = std::remainder(std::atan2(dir.x, dir.z) - heading, 2 * lh::kPi);
        axes->setSource(kSource, std::clamp(-off * 2.0f, -1.0f, 1.0f), 0, v > 0.5f ? 0.6f : 1.0f, false);
        return;
    }
    if (now - progressAt_ > 5 && unsticks_ < kMaxUnsticks) {
        ++unsticks_;
        reverseUntil_ = now + 2.5;
        progressAt_ = now + 2.5;
        log().info("autopilot: stuck at " + std::to_string(static_cast<int>(along_)) + " m, backing off");
        return;
    }

    // Steering: the front wheels' angle that puts the truck on a circle through the point ahead.
    float look = std::max(style.lookMin, style.lookMin + style.lookPerMs * std::abs(v));
    lh::Vec3 target = road.pointAt(along_ + look);
    if (along_ + look > road.length())
        target = target + road.directionAt(road.length()) * (along_ + look - road.length());
    float want = std::atan2(target.x - p.x, target.z - p.z);
    float alpha = std::remainder(want - heading, 2 * lh::kPi);
    float dist = std::max(1.0f, std::hypot(target.x - p.x, target.z - p.z));
    float wheel = std::atan(2.0f * vc->wheelBase * std::sin(alpha) / dist) * lh::kRadToDeg;
    float steer = std::clamp(wheel / std::max(1.0f, vc->maxSteer), -1.0f, 1.0f);

    // Speed: the most it may go now and still slow in time for every stretch ahead.
    auto capAt = [&](float s) {
        if (s > road.length()) return 0.0f;
        float c = road.speedAt(s) * style.speedFactor;
        if (c > 12) c = std::max(c, style.speedFloor);
        return std::min(c, style.maxKmh) / 3.6f;
    };
    float vmax = capAt(along_);
    for (float d = 2; d < 80; d += 2) {
        float c = capAt(along_ + d);
        vmax = std::min(vmax, std::sqrt(c * c + 2 * style.deceleration * std::max(0.0f, d - 3)));
    }
    vmax = std::max(vmax, 1.5f);  // creep on to the very end of the line
    float throttle = 0, brake = 0;
    if (v < vmax) throttle = std::clamp((vmax - v) * 0.4f, 0.0f, 1.0f);
    else if (v > vmax + 0.5f && v > 0.5f) brake = std::clamp((v - vmax) * 0.35f, 0.0f, 1.0f);
    axes->setSource(kSource, steer, throttle, brake, false);
}

void Autopilot::reflect(lh::TypeBuilder<Autopilot>& t) {
    t.field("truck", &Autopilot::truck)
        .field("timeLimit", &Autopilot::timeLimit)
        .field("offRoadLimit", &Autopilot::offRoadLimit)
        .field("stuckLimit", &Autopilot::stuckLimit)
        .field("reportEvery", &Autopilot::reportEvery);
}

}  // namespace game
