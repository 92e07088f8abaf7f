// SPDX-License-Identifier: MIT
#include "engine/runtime/SoundListener.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/SoundSources.h"
#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/VehicleController.h"
#include "engine/physics/VehicleLights.h"
#include "engine/runtime/TyreSounds.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiSystem.h"

namespace lh {

namespace {
// Turns the game's state into sound: steady levels returned to the audio system and one-shots sent
// through the play callback. worldSound drives most of it, passing the player's vehicle to the
// jolt detector and the tyre sounds, which compare this frame with the last, and then reading
// lamps, horn and weather. While the game is paused or no player vehicle is active, that
// remembered state is dropped, so resuming does not produce a false knock.
constexpr float kVehicleJolt = 1.5f;  // m/s lost or gained in one frame: the vehicle hit something
constexpr float kCargoJolt = 1.2f;    // m/s: a load shifted and knocked
constexpr float kShotGap = 0.15f;     // seconds between two impact sounds of one kind

// Jolts of the vehicle and its cargo between frames: a sudden change of velocity is an impact, as
// loud as the force it took (mass times the change over the frame's time).
class Jolts {
public:
    // Compares each body's velocity with the one stored last frame. A 1000 kg vehicle losing 2 m/s
    // in 1/60 s passes the 1.5 threshold and gives a force of 1000 * 2 * 60 = 120000, which
    // impactStrength turns into a loudness.
    void listen(float dt, const SoundListener::Play& play, const SoundSources& sources, Object* vehicle) {
        if (!vehicle || dt <= 0) {
            if (!vehicle) vehicle_.reset();
            return;
        }
        // The weak pointer yields null once its object is gone, so a new vehicle at the same
        // address is not taken for the old one.
        if (vehicle_.lock().get() != vehicle) {
            vehicle_ = vehicle->weak_from_this();
            cargo_.clear();
            seen_ = false;
        }
        bodies_.clear();
        if (sources.isCargo) collectCargo(*vehicle, sources.isCargo);
        // Stored velocities match bodies by index only, so a changed count makes them useless.
        // Clearing seen_ makes this frame record velocities without playing a knock.
        if (bodies_.size() != cargo_.size()) {
            cargo_.assign(bodies_.size(), Vec3{});
            seen_ = false;
        }
        vehicleGap_ -= dt;
        cargoGap_ -= dt;
        if (auto* body = vehicle->getComponent<RigidBody>()) {
            const Vec3 v = body->velocity();
            const float change = length(v - vehicleVelocity_);
            if (seen_ && change > kVehicleJolt && vehicleGap_ <= 0) {
                play(SoundSynth::Shot::Impact, SoundSynth::impactStrength(body->mass * change / dt));
                vehicleGap_ = kShotGap;
            }
            vehicleVelocity_ = v;
        }
        // However many loads shift, one rattle plays, for the hardest. At 1/60 s, 200 kg changing
        // by 1.5 m/s gives 18000 and 500 kg changing by 1.3 gives 39000, so the second sets the
        // strength.
        float hardest = 0;
        for (std::size_t i = 0; i < bodies_.size(); ++i) {
            const Vec3 v = bodies_[i]->velocity();
            const float change = length(v - cargo_[i]);
            if (change > kCargoJolt) hardest = std::max(hardest, bodies_[i]->mass * change / dt);
            cargo_[i] = v;
        }
        if (seen_ && hardest > 0 && cargoGap_ <= 0) {
            play(SoundSynth::Shot::Rattle, SoundSynth::impactStrength(hardest));
            cargoGap_ = kShotGap;
        }
        seen_ = true;
    }

private:
    // Walks depth first. An inactive child is skipped with everything below it, while cargo nested
    // inside other cargo is still found.
    void collectCargo(const Object& o, const std::function<bool(const Object&)>& isCargo) {
        for (const auto& c : o.children()) {
            if (!c->activeInHierarchy()) continue;
            if (isCargo(*c))
                if (auto* b = c->getComponent<RigidBody>()) bodies_.push_back(b);
            collectCargo(*c, isCargo);
        }
    }

    std::weak_ptr<Object> vehicle_;
    Vec3 vehicleVelocity_;
    std::vector<Vec3> cargo_;
    std::vector<RigidBody*> bodies_;  // this frame's, kept for its storage
    float vehicleGap_ = 0, cargoGap_ = 0;
    bool seen_ = false;
};

// Falls back to an empty SoundSources, so callers need only test each callback before calling it.
const SoundSources& sourcesOf(Engine& engine) {
    static const SoundSources kNone;
    const auto* s = engine.subsystem<SoundSources>();
    return s ? *s : kNone;
}

// The player's vehicle, while it is on the road and driven by the player.
VehicleController* playerVehicle(Engine& engine) {
    const SoundSources& sources = sourcesOf(engine);
    Object* o = sources.playerVehicle ? sources.playerVehicle() : nullptr;
    if (!o) return nullptr;
    auto* v = o->getComponent<VehicleController>();
    return v && v->isActiveAndEnabled() && v->playerControlled ? v : nullptr;
}
}  // namespace

struct SoundListener::State {
    Jolts jolts;
    TyreSounds tyres;
    bool wasBraking = false;
};

SoundListener::SoundListener(Engine& engine, Play play)
    : engine_(engine), play_(std::move(play)), state_(std::make_unique<State>()) {}

// Defined here because destroying the unique_ptr needs the complete State type, which the header
// only declares.
SoundListener::~SoundListener() = default;

EngineSound SoundListener::engineSound() {
    VehicleController* v = playerVehicle(engine_);
    // The engine is quiet while the game is paused (time stopped) and off the road (menus).
    if (!v) return EngineSound{};
    return EngineSound{engine_.time().scale() > 0, v->speedKmh(), v->engineRpm(), v->gear()};
}

WorldSound SoundListener::worldSound() {
    const SoundSources& sources = sourcesOf(engine_);
    WorldSound w;
    w.music = sources.music && sources.music();
    VehicleController* v = playerVehicle(engine_);
    const bool playing = v != nullptr && engine_.time().scale() > 0;
    State& s = *state_;
    // Called even when not playing: the null vehicle makes the detector forget its velocities.
    s.jolts.listen(engine_.time().deltaTime(), play_, sources, playing ? &v->object() : nullptr);
    if (!playing) {
        s.wasBraking = false;
        s.tyres.reset();
        return w;
    }
    const Object& vehicle = v->object();
    const Input& in = engine_.input();
    const float speed = std::fabs(v->speedKmh());
    w.horn = in.actionDown("horn");
    if (const auto* lamps = vehicle.getComponent<VehicleLights>()) {
        w.reversing = lamps->reversing();
        // The air brake lets its air out when the driver comes off the brake near a stop.
        if (s.wasBraking && !lamps->braking() && speed < 8) play_(SoundSynth::Shot::AirBrake, 1);
        s.wasBraking = lamps->braking();
    }
    if (const float splash = s.tyres.listen(*v, w, engine_.time().deltaTime()); splash > 0)
        play_(SoundSynth::Shot::Splash, splash);
    w.rain = sources.rain ? sources.rain(vehicle) : 0.0f;
    // Speed and snow each give up to half for readings up to 1: at 55 km/h with snow at 1 the wind
    // is 0.25 + 0.5 = 0.75.
    w.wind = std::min(1.0f, speed / 110.0f) * 0.5f + (sources.snow ? sources.snow(vehicle) : 0.0f) * 0.5f;
    return w;
}

void SoundListener::buttonPressed(const UiButton& button) {
    const SoundSources& sources = sourcesOf(engine_);
    play_(sources.buttonShot ? sources.buttonShot(button.object()) : SoundSynth::Shot::Press, 1);
}

// Call once per engine: each call appends another click listener, so a second would play every
// press twice. The listener keeps a reference to the engine, which must outlive the callbacks.
void installSoundListener(Engine& engine) {
    auto* audio = engine.subsystem<AudioSystem>();
    if (!audio) return;
    auto listener = std::make_shared<SoundListener>(
        engine, [audio](SoundSynth::Shot shot, float strength) { audio->play(shot, strength); });
    if (auto* ui = engine.subsystem<UiSystem>())
        ui->clickListeners.push_back([listener](UiButton& b) { listener->buttonPressed(b); });
    audio->engineSound = [listener] { return listener->engineSound(); };
    audio->worldSound = [listener] { return listener->worldSound(); };
}

}  // namespace lh
