// SPDX-License-Identifier: MIT
// What the game tells the sound about itself, the engine knowing none of its names: the jingle each
// of its cues plays, which vehicle is the player's (its engine, tyres, horn, lamps and knocks are
// heard), which bodies it carries are cargo (they rattle as they shift), how hard it rains and
// snows round it, when the menus' tune plays and what each button sounds like. The game fills it
// in when it registers; the runtime's sound wiring and the sound device read it every frame. There
// is one with or without a sound device, so a game registers the same way headless. What the game
// leaves unset is silent: no player vehicle, no cargo, no weather, no tune, a plain press for
// every button.
#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <optional>

#include "engine/audio/SoundSynth.h"
#include "engine/core/Audio.h"
#include "engine/core/Subsystem.h"

namespace lh {

class Object;

class SoundSources : public Subsystem {
public:
    // The jingle a cue plays; a cue the game never set plays nothing.
    void setCue(SoundCue cue, SoundSynth::Shot shot) { cues_[static_cast<std::size_t>(cue)] = shot; }
    std::optional<SoundSynth::Shot> cueShot(SoundCue cue) const { return cues_[static_cast<std::size_t>(cue)]; }

    // The object of the vehicle the player drives now (nothing: none on the road, as in the menus).
    std::function<Object*()> playerVehicle;
    // Whether a body on the player's vehicle (among its children, at any depth) is cargo.
    std::function<bool(const Object& body)> isCargo;
    // How hard it rains and snows round the player's vehicle, 0..1 each.
    std::function<float(const Object&vehicle)> rain, snow;
    // Whether the menus' tune plays now.
    std::function<bool()> music;
    // What pressing the button on this object sounds like.
    std::function<SoundSynth::Shot(const Object& button)> buttonShot;

private:
    std::array<std::optional<SoundSynth::Shot>, 256> cues_{};
};

}  // namespace lh
