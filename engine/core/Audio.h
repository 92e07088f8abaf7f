// SPDX-License-Identifier: MIT
// The master volume (0..1) the game writes and the sound subsystem plays at; engine-wide state
// like the clock, so it lives with the engine and outlives the sound device. The player's volume
// options are gains of their own on top: the game setting its volume to 1 does not undo the
// player's choice, and the music and effects levels scale the game's mix of each group, so
// everything still plays under the game's volume. Game code also asks here for the jingles of its
// moments (a level won, a level lost); the sound device takes them each frame, and without one
// (headless) the few newest wait unheard.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace lh {

// A moment of the game that has a jingle of its own. The game numbers its cues
// (`constexpr SoundCue won{0};`) and tells the sound what each one plays (SoundSources::setCue);
// the engine knows none of them.
enum class SoundCue : std::uint8_t {};

class Audio {
public:
    float volume() const { return volume_; }
    void setVolume(float v) { volume_ = clamp01(v); }
    // The player's master volume, 0..1 (the options).
    float playerGain() const { return playerGain_; }
    void setPlayerGain(float g) { playerGain_ = clamp01(g); }
    // What the speakers get.
    float output() const { return volume_ * playerGain_; }
    // The player's levels of the music and of every other sound, 0..1 (the options).
    float musicGain() const { return musicGain_; }
    void setMusicGain(float g) { musicGain_ = clamp01(g); }
    float effectsGain() const { return effectsGain_; }
    void setEffectsGain(float g) { effectsGain_ = clamp01(g); }

    // Asks for a cue to be played; past a handful waiting, the oldest is dropped.
    void cue(SoundCue c) {
        if (pending_ == cues_.size()) {
            for (std::size_t i = 1; i < cues_.size(); ++i) cues_[i - 1] = cues_[i];
            --pending_;
        }
        cues_[pending_++] = c;
    }
    std::size_t pendingCues() const { return pending_; }
    // Hands every waiting cue to play, oldest first, and forgets them.
    template <class F> void takeCues(F&& play) {
        for (std::size_t i = 0; i < pending_; ++i) play(cues_[i]);
        pending_ = 0;
    }

private:
    static float clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }
    float volume_ = 1;
    float playerGain_ = 1;
    float musicGain_ = 1;
    float effectsGain_ = 1;
    std::array<SoundCue, 8> cues_{};
    std::size_t pending_ = 0;
};

}  // namespace lh
