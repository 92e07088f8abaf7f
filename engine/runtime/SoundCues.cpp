// SPDX-License-Identifier: MIT
#include "engine/runtime/SoundCues.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/Object.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/VehicleController.h"
#include "engine/physics/VehicleLights.h"
#include "engine/runtime/TyreSounds.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiSystem.h"

namespace lh {

namespace {
constexpr int kGameplayScene = 2;
constexpr float kTruckJolt = 1.5f;  // m/s lost or gained in one frame: the truck hit something
constexpr float kCargoJolt = 1.2f;  // m/s: a load shifted and knocked
constexpr float kShotGap = 0.15f;   // seconds between two impact sounds of one kind

VehicleController* playerVehicle(Engine& engine) {
    Object* o = engine.scenes().findWithTag("Player");
    if (!o) return nullptr;
    auto* v = o->getComponent<VehicleController>();
    return v && v->isActiveAndEnabled() && v->playerControlled ? v : nullptr;
}

bool childShown(const Object& o, const char* name) {
    const Object* c = o.findChild(name);
    return c && c->activeInHierarchy();
}

// What a button sounds like, from its name: going back, going on, or a plain press.
SoundSynth::Shot buttonShot(const std::string& name) {
    for (const char* word : {"Back", "Home", "No", "Exit", "Close"})
        if (name.find(word) != std::string::npos) return SoundSynth::Shot::Back;
    for (const char* word : {"Play", "Continue", "Next", "Yes", "Resume", "Restart", "Level"})
        if (name.find(word) != std::string::npos) return SoundSynth::Shot::Confirm;
    return SoundSynth::Shot::Press;
}

// Jolts of the truck and its cargo between frames: a sudden change of velocity is an impact, as
// loud as the force it took (mass times the change over the frame's time).
class Jolts {
public:
    void listen(Engine& engine, AudioSystem& audio, Object* truck) {
        const float dt = engine.time().deltaTime();
        if (!truck || dt <= 0) {
            if (!truck) truck_.reset();
            return;
        }
        if (truck_.lock().get() != truck) {
            truck_ = truck->weak_from_this();
            cargo_.clear();
            seen_ = false;
        }
        bodies_.clear();
        collectCargo(*truck);
        if (bodies_.size() != cargo_.size()) {
            cargo_.assign(bodies_.size(), Vec3{});
            seen_ = false;
        }
        truckGap_ -= dt;
        cargoGap_ -= dt;
        if (auto* body = truck->getComponent<RigidBody>()) {
            const Vec3 v = body->velocity();
            const float change = length(v - truckVelocity_);
            if (seen_ && change > kTruckJolt && truckGap_ <= 0) {
                audio.play(SoundSynth::Shot::Impact, SoundSynth::impactStrength(body->mass * change / dt));
                truckGap_ = kShotGap;
            }
            truckVelocity_ = v;
        }
        float hardest = 0;
        for (std::size_t i = 0; i < bodies_.size(); ++i) {
            const Vec3 v = bodies_[i]->velocity();
            const float change = length(v - cargo_[i]);
            if (change > kCargoJolt) hardest = std::max(hardest, bodies_[i]->mass * change / dt);
            cargo_[i] = v;
        }
        if (seen_ && hardest > 0 && cargoGap_ <= 0) {
            audio.play(SoundSynth::Shot::Rattle, SoundSynth::impactStrength(hardest));
            cargoGap_ = kShotGap;
        }
        seen_ = true;
    }

private:
    void collectCargo(const Object& o) {
        for (const auto& c : o.children()) {
            if (!c->activeInHierarchy()) continue;
            if (c->tag() == "Box")
                if (auto* b = c->getComponent<RigidBody>()) bodies_.push_back(b);
            collectCargo(*c);
        }
    }

    std::weak_ptr<Object> truck_;
    Vec3 truckVelocity_;
    std::vector<Vec3> cargo_;
    std::vector<RigidBody*> bodies_;  // this frame's, kept for its storage
    float truckGap_ = 0, cargoGap_ = 0;
    bool seen_ = false;
};

struct Listening {
    Jolts jolts;
    TyreSounds tyres;
    bool wasBraking = false;
};

}  // namespace

void wireSoundCues(Engine& engine) {
    auto* audio = engine.subsystem<AudioSystem>();
    if (!audio) return;  // headless: no sound
    if (auto* ui = engine.subsystem<UiSystem>())
        ui->clickListeners.push_back([audio](UiButton& b) { audio->play(buttonShot(b.object().name())); });
    audio->engineSound = [&engine] {
        VehicleController* v = playerVehicle(engine);
        // The engine is quiet while the game is paused (time stopped) and off the road (menus).
        if (!v) return EngineSound{};
        return EngineSound{engine.time().scale() > 0, v->speedKmh(), v->engineRpm(), v->gear()};
    };
    auto state = std::make_shared<Listening>();
    audio->worldSound = [&engine, audio, state] {
        WorldSound w;
        w.music = engine.scenes().activeIndex() != kGameplayScene;
        VehicleController* v = playerVehicle(engine);
        const bool playing = v != nullptr && engine.time().scale() > 0;
        state->jolts.listen(engine, *audio, playing ? &v->object() : nullptr);
        if (!playing) {
            state->wasBraking = false;
            state->tyres.reset();
            return w;
        }
        const Object& truck = v->object();
        const Input& in = engine.input();
        const float speed = std::fabs(v->speedKmh());
        w.horn = in.actionDown("horn");
        if (const auto* lamps = truck.getComponent<VehicleLights>()) {
            w.reversing = lamps->reversing();
            // The air brake lets its air out when the driver comes off the brake near a stop.
            if (state->wasBraking && !lamps->braking() && speed < 8) audio->play(SoundSynth::Shot::AirBrake);
            state->wasBraking = lamps->braking();
        }
        if (const float splash = state->tyres.listen(*v, w, engine.time().deltaTime()); splash > 0)
            audio->play(SoundSynth::Shot::Splash, splash);
        w.rain = childShown(truck, "Rain") ? 1.0f : 0.0f;
        w.wind = std::min(1.0f, speed / 110.0f) * 0.5f + (childShown(truck, "Snow") ? 0.5f : 0.0f);
        return w;
    };
}

}  // namespace lh
