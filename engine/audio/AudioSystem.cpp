// The SDL audio device and what feeds it.
#include "engine/audio/AudioSystem.h"

#include <vector>

#include "engine/core/Audio.h"
#include "engine/core/Engine.h"
#include "engine/core/Input.h"

namespace lh {

namespace {
constexpr int kRate = 44100;
}  // namespace

AudioSystem::AudioSystem(Engine& engine) : engine_(engine), synth_(kRate) {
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
    const EngineSound sound = engineSound ? engineSound() : EngineSound{};
    std::lock_guard<std::mutex> lock(mutex_);
    synth_.setVolume(engine_.audio().output());
    synth_.setEngine(sound.running, sound.speedKmh, engine_.input().throttle);
}

void AudioSystem::callback(void* self, Uint8* stream, int bytes) {
    auto* a = static_cast<AudioSystem*>(self);
    std::lock_guard<std::mutex> lock(a->mutex_);
    a->synth_.render(reinterpret_cast<float*>(stream), bytes / static_cast<int>(sizeof(float)));
}

}  // namespace lh
