// The SDL audio device and what feeds it.
#include "engine/audio/AudioSystem.h"

#include <vector>

#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/physics/VehicleController.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiSystem.h"

namespace lh {

namespace {
constexpr int kRate = 44100;

VehicleController* playerVehicle(Engine& engine) {
    Object* o = engine.scenes().findWithTag("Player");
    if (!o) return nullptr;
    auto* v = o->getComponent<VehicleController>();
    return v && v->isActiveAndEnabled() && v->playerControlled ? v : nullptr;
}
}  // namespace

AudioSystem::AudioSystem(Engine& engine) : engine_(engine), synth_(kRate) {
    if (auto* ui = engine.subsystem<UiSystem>()) ui->clickListeners.push_back([this](UiButton&) { click(); });
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        engine.log().info(std::string("audio: no sound (") + SDL_GetError() + ")");
        return;
    }
    started_ = true;
    SDL_AudioSpec want{}, have{};
    want.freq = kRate;
    want.format = AUDIO_F32SYS;
    want.channels = 1;
    want.samples = 1024;
    want.callback = &AudioSystem::callback;
    want.userdata = this;
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device_ == 0) {
        engine.log().info(std::string("audio: no sound device (") + SDL_GetError() + ")");
        return;
    }
    SDL_PauseAudioDevice(device_, 0);
}

AudioSystem::~AudioSystem() {
    if (device_) SDL_CloseAudioDevice(device_);
    if (started_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void AudioSystem::click() {
    std::lock_guard<std::mutex> lock(mutex_);
    synth_.click();
}

void AudioSystem::afterUpdate() {
    if (!device_) return;
    VehicleController* v = playerVehicle(engine_);
    // The engine is quiet while the game is paused (time stopped) and off the road (menus).
    const bool running = v != nullptr && engine_.time().scale() > 0;
    const float speed = v ? v->speedKmh() : 0.0f;
    std::lock_guard<std::mutex> lock(mutex_);
    synth_.setVolume(engine_.audio().volume());
    synth_.setEngine(running, speed, engine_.input().throttle);
}

void AudioSystem::callback(void* self, Uint8* stream, int bytes) {
    auto* a = static_cast<AudioSystem*>(self);
    std::lock_guard<std::mutex> lock(a->mutex_);
    a->synth_.render(reinterpret_cast<float*>(stream), bytes / static_cast<int>(sizeof(float)));
}

}  // namespace lh
