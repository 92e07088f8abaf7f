// SPDX-License-Identifier: MIT
// The SDL audio device and what feeds it.
#include "engine/audio/AudioSystem.h"

#include <string>
#include <vector>

#include "engine/audio/QuietBackEnd.h"
#include "engine/audio/SoundSources.h"

#include "engine/core/Audio.h"
#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/data/Settings.h"

namespace lh {

namespace {
// The synth is built for this rate and the device is asked for the same one, so a phase step in
// the synth matches a sample played.
constexpr int kRate = 44100;
}  // namespace

AudioSystem::AudioSystem(Engine& engine) : engine_(engine), synth_(kRate) {
    if (!openDevice()) {
        // started_ tells the two failures apart: true means SDL's audio came up but no device
        // opened. Either way device_ stays 0, which turns play() and afterUpdate() into no-ops.
        engine.log().info(std::string("audio: ") + (started_ ? "no sound device (" : "no sound (") + SDL_GetError() +
                          ")");
        return;
    }
    // SDL opens a device paused, so the callback first runs after this, when every member is
    // built.
    SDL_PauseAudioDevice(device_, 0);
}

bool AudioSystem::openDevice() {
    // The back-end's chatter while it looks for a device stays out of the terminal.
    QuietBackEnd quiet;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    started_ = true;
    SDL_AudioSpec want{}, have{};
    want.freq = kRate;
    want.format = AUDIO_F32SYS;
    want.channels = 1;
    // 1024 samples at 44100 Hz are about 23 ms, roughly the delay before a change is heard.
    want.samples = 1024;
    want.callback = &AudioSystem::callback;
    want.userdata = this;
    // The final 0 allows no changes to the format, so SDL converts for the hardware and the
    // callback can count on mono floats.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    return device_ != 0;
}

AudioSystem::~AudioSystem() {
    QuietBackEnd quiet;
    // Closing ends the callbacks, so it must come before mutex_ and synth_ are destroyed.
    if (device_) SDL_CloseAudioDevice(device_);
    if (started_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void AudioSystem::click() { play(SoundSynth::Shot::Press); }

void AudioSystem::play(SoundSynth::Shot shot, float strength) {
    if (!device_) return;
    std::lock_guard<std::mutex> lock(mutex_);
    synth_.play(shot, strength);
}

void AudioSystem::afterUpdate() {
    if (!device_) return;
    const EngineSound sound = engineSound ? engineSound() : EngineSound{};
    const WorldSound world = worldSound ? worldSound() : WorldSound{};
    const SoundMix mix = mixFor(engine_.settings(), engine_.audio());
    // The game's functions and settings are read before locking, so slow ones cannot hold up the
    // audio thread.
    std::lock_guard<std::mutex> lock(mutex_);
    synth_.setVolume(mix.volume);
    synth_.setGroups(mix.master, mix.music, mix.effects);
    // 1400 rpm gives about 58 Hz; without revs, 42 km/h is halfway through gear 1 and gives 32 + 6
    // + 15 = 53 Hz.
    if (sound.rpm > 0) synth_.setEngineRevs(sound.running, sound.rpm, sound.gear, engine_.input().throttle);
    else synth_.setEngine(sound.running, sound.speedKmh, engine_.input().throttle);
    synth_.setHorn(world.horn);
    synth_.setReversing(world.reversing);
    synth_.setSkid(world.skid, world.gravel);
    synth_.setCrunch(world.crunch);
    synth_.setWeather(world.rain, world.wind);
    synth_.setMusic(world.music);
    const auto* sources = engine_.subsystem<SoundSources>();
    engine_.audio().takeCues([&](SoundCue c) {
        if (const auto shot = sources ? sources->cueShot(c) : std::nullopt) {
            // Goes straight to the synth because mutex_ is already held here and play() would lock
            // it again.
            synth_.play(*shot);
            return;
        }
        // A cue the game gave no jingle stays silent, said once rather than at every cue.
        const auto i = static_cast<std::size_t>(c);
        if (unsetCuesTold_[i]) return;
        unsetCuesTold_[i] = true;
        engine_.log().warning("audio: sound cue " + std::to_string(i) + " has no jingle; it plays nothing");
    });
}

SoundMix AudioSystem::mixFor(const Settings& settings, const Audio& audio) {
    const auto group = [&](const char* key) { return static_cast<float>(settings.getNumber(key, 1.0)); };
    // A music setting of 0.5 with a player gain of 0.5 gives 0.25; the synth applies master and
    // volume on top.
    return SoundMix{audio.output(), group("sound.master"), group("sound.music") * audio.musicGain(),
                    group("sound.effects") * audio.effectsGain()};
}

void AudioSystem::callback(void* self, Uint8* stream, int bytes) {
    auto* a = static_cast<AudioSystem*>(self);
    std::lock_guard<std::mutex> lock(a->mutex_);
    // In mono a frame is one float, so 4096 bytes are 1024 frames.
    a->synth_.render(reinterpret_cast<float*>(stream), bytes / static_cast<int>(sizeof(float)));
}

}  // namespace lh
