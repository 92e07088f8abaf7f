// SPDX-License-Identifier: MIT
// Sound in a window: an SDL audio device playing the synthesised sounds of the player's truck, the
// weather, the interface, the game's jingles and the menu tune, at the game's global volume and
// its mix (settings "sound.master", "sound.music", "sound.effects", 0..1), each scaled by the
// player's options (`Audio`'s gains: volume, music, effects). What the
// truck and the world sound like comes from `engineSound` and `worldSound` (the runtime points
// them at the player's truck and the scene), and the jingle of each of the game's cues from
// SoundSources. Without a sound card (a server, Xvfb without audio)
// it stays silent and the game carries on. Not installed headless.
#pragma once

#include <SDL.h>  // SDL_AudioDeviceID

#include <atomic>
#include <bitset>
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
    float rpm = 0;  // the engine's revs; 0: not known, the sound makes them up from the speed
    int gear = 0;
};

// The rest of what the sound hears each frame.
struct WorldSound {
    bool horn = false;       // the driver holds the horn
    bool reversing = false;  // the beeper
    float skid = 0;          // 0 gripping .. 1 sliding
    bool gravel = false;     // the tyres on loose ground
    float crunch = 0;        // 0 .. 1: the tyres rolling over gravel
    float rain = 0, wind = 0;
    bool music = false;  // the menus' tune
};

// The levels the synth plays at: `volume` over everything (the game's volume times the player's),
// the game's master, and each group's level times the player's.
struct SoundMix {
    float volume = 1, master = 1, music = 1, effects = 1;
};

class Audio;
class Settings;

class AudioSystem : public Subsystem {
public:
    explicit AudioSystem(Engine& engine);
    ~AudioSystem() override;

    // After the frame's updates: the truck's speed and the volume for the next samples.
    void afterUpdate() override;
    // The mix from the game's settings and the player's gains (read every frame, so an option
    // changed in the menu is heard at once).
    static SoundMix mixFor(const Settings& settings, const Audio& audio);
    // Silences the device while the game is suspended in the background, and resumes it.
    void setSuspended(bool on) {
        if (device_) SDL_PauseAudioDevice(device_, on ? 1 : 0);
    }
    void click();
    // Plays a one-shot sound (impacts, the air brake, interface sounds).
    void play(SoundSynth::Shot shot, float strength = 1);
    std::function<EngineSound()> engineSound;
    std::function<WorldSound()> worldSound;

private:
    // Starts SDL's audio and opens the device; false with SDL's error to say why.
    bool openDevice();
    static void callback(void* self, Uint8* stream, int bytes);

    Engine& engine_;
    SDL_AudioDeviceID device_ = 0;
    bool started_ = false;
    std::mutex mutex_;  // the synth is shared with SDL's audio thread
    SoundSynth synth_;
    std::bitset<256> unsetCuesTold_;  // cues without a jingle already logged
};

}  // namespace lh
