// Sound in a window: an SDL audio device playing the synthesised engine of the player's truck and
// the interface clicks, at the game's global volume. What the engine sounds like comes from
// `engineSound` (the runtime points it at the player's truck). Without a sound card (a server, Xvfb without
// audio) it stays silent and the game carries on. Not installed headless.
#pragma once

#include <SDL.h>  // SDL_AudioDeviceID

#include <atomic>
#include <functional>
#include <mutex>

#include "engine/audio/SoundSynth.h"
#include "engine/core/Subsystem.h"

namespace lh {

class Engine;

// The truck's engine as the sound hears it.
struct EngineSound {
    bool running = false;  // a player truck on the road and the game not paused
    float speedKmh = 0;
};

class AudioSystem : public Subsystem {
public:
    explicit AudioSystem(Engine& engine);
    ~AudioSystem() override;

    // After the frame's updates: the truck's speed and the volume for the next samples.
    void afterUpdate() override;
    bool deviceOpen() const { return device_ != 0; }
    // Silences the device while the game is suspended in the background, and resumes it.
    void setSuspended(bool on) {
        if (device_) SDL_PauseAudioDevice(device_, on ? 1 : 0);
    }
    void click();
    std::function<EngineSound()> engineSound;

private:
    static void callback(void* self, Uint8* stream, int bytes);

    Engine& engine_;
    SDL_AudioDeviceID device_ = 0;
    bool started_ = false;
    std::mutex mutex_;  // the synth is shared with SDL's audio thread
    SoundSynth synth_;
};

}  // namespace lh
