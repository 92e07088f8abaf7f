// SPDX-License-Identifier: MIT
#include "game/GameSounds.h"

#include "engine/audio/SoundSources.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/SceneManager.h"

namespace game {

namespace {
// Tells the engine's sound subsystem how to read this game. The two jingles are set once at
// registration, while the rest are callbacks that look at tags, child objects, the scene index or
// a button's name whenever they are called. Nothing is cached here, so each answer follows the
// scene as it stands.
constexpr int kGameplayScene = 2;

// A missing child and an inactive one both give 0; there is no strength in between.
float shownChild(const lh::Object& o, const char* name) {
    const lh::Object* c = o.findChild(name);
    return c && c->activeInHierarchy() ? 1.0f : 0.0f;
}
}  // namespace

lh::SoundSynth::Shot buttonShot(std::string_view name) {
    for (const char* word : {"Back", "Home", "No", "Exit", "Close"})
        if (name.find(word) != std::string_view::npos) return lh::SoundSynth::Shot::Back;
    // Tried only after the going-back words, so "BackToLevel" gives Back although it also contains
    // "Level".
    for (const char* word : {"Play", "Continue", "Next", "Yes", "Resume", "Restart", "Level"})
        if (name.find(word) != std::string_view::npos) return lh::SoundSynth::Shot::Confirm;
    return lh::SoundSynth::Shot::Press;
}

void registerSounds(lh::Engine& engine) {
    auto* sounds = engine.subsystem<lh::SoundSources>();
    if (!sounds) return;
    sounds->setCue(cues::levelComplete, lh::SoundSynth::Shot::Fanfare);
    sounds->setCue(cues::levelFailed, lh::SoundSynth::Shot::Failure);
    sounds->playerVehicle = [&engine] { return engine.scenes().findWithTag("Player"); };
    sounds->isCargo = [](const lh::Object& body) { return body.tag() == "Box"; };
    sounds->rain = [](const lh::Object& truck) { return shownChild(truck, "Rain"); };
    sounds->snow = [](const lh::Object& truck) { return shownChild(truck, "Snow"); };
    sounds->music = [&engine] { return engine.scenes().activeIndex() != kGameplayScene; };
    sounds->buttonShot = [](const lh::Object& button) { return buttonShot(button.name()); };
}

}  // namespace game
