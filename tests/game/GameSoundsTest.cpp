// SPDX-License-Identifier: MIT
// What the game tells the engine's sound: the player truck is the object tagged "Player", its
// cargo the bodies tagged "Box", its weather its children "Rain" and "Snow", the tune plays
// outside the gameplay scene, each button sounds by its name and each cue has its jingle. Heard
// through the runtime's listener as the sound device hears it.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/audio/SoundSources.h"
#include "engine/core/Time.h"
#include "engine/physics/RigidBody.h"
#include "engine/runtime/SoundListener.h"
#include "engine/ui/UiButton.h"
#include "game/GameSounds.h"
#include "tests/TestEngine.h"

namespace {

using Shot = lh::SoundSynth::Shot;

// The slab's centre is at -0.5 and it is 1 thick, so its top lies at height 0, where the truck
// comes to rest. The canvas holds one real button for the listener to be told about.
const char* const kTruckOnAsphalt = R"({"name": "yard", "objects": [
    {"name": "Asphalt", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "size": [200, 1, 200]}]},
    {"include": "prefabs/truck.json"},
    {"name": "Canvas", "components": [{"type": "UiCanvas"}], "children": [
        {"name": "HomeButton", "components": [{"type": "UiRect"}, {"type": "UiButton"}]}]}]})";

// Each test changes the scene, advances it with steps and then reads two kinds of result: world,
// the continuous sound as of the last frame, and shots, the one-off sounds gathered through the
// listener's callback since the last clear.
class GameSounds : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(te.loadScene(kTruckOnAsphalt), "");
        steps(100);  // settle on the springs
    }
    // Every frame lasts one fixed step and the listener is polled after each, so a change that
    // lasts a single step is still seen. Only the last poll stays in world.
    void steps(int n) {
        for (int i = 0; i < n; ++i) {
            te->frame(lh::Time::kFixedStep);
            world = listener.worldSound();
        }
    }
    lh::Object& at(const std::string& path) {
        lh::Object* o = te.find(path);
        EXPECT_NE(o, nullptr) << path;
        return *o;
    }
    // Adds one for each matching shot, since the comparison counts as 0 or 1; strength plays no
    // part.
    int played(Shot shot) const {
        int n = 0;
        for (const auto& s : shots) n += s.first == shot;
        return n;
    }

    lhtest::TestEngine te;
    std::vector<std::pair<Shot, float>> shots;
    // Declared after te and shots because members are built in order: it needs the engine at once
    // and its callback writes into shots. Being destroyed before both, it never outlives what it
    // refers to.
    lh::SoundListener listener{te.engine(), [this](Shot s, float strength) { shots.emplace_back(s, strength); }};
    lh::WorldSound world;
};

TEST_F(GameSounds, TheTruckTaggedPlayerIsHeardWithItsWeather) {
    EXPECT_TRUE(listener.engineSound().running);
    EXPECT_TRUE(world.music) << "a scene other than the gameplay scene has the tune";
    EXPECT_EQ(world.rain, 0);
    at("/Truck/Rain").setActive(true);
    steps(1);
    EXPECT_EQ(world.rain, 1);
    EXPECT_LT(world.wind, 0.5f);
    at("/Truck/Snow").setActive(true);
    steps(1);
    EXPECT_GE(world.wind, 0.5f);

    // The rain object is still active here, so the silence below comes from the tag alone: weather
    // is found through the tagged truck.
    at("/Truck").setTag("Untagged");
    steps(1);
    EXPECT_FALSE(listener.engineSound().running) << "only the truck tagged Player is the player's";
    EXPECT_EQ(world.rain, 0);
}

TEST_F(GameSounds, OnlyCargoTaggedBoxRattlesWhenItShifts) {
    at("/Truck/WoodenLogs").setActive(true);
    steps(50);
    shots.clear();
    struct Row {
        const char* tag;
        int rattles;
    };
    // Both rows kick the same log in the same way, so the tag is the only intended difference
    // between no rattle and one.
    for (const Row& r : {Row{"Untagged", 0}, Row{"Box", 1}}) {
        SCOPED_TRACE(r.tag);
        lh::Object& log = at("/Truck/WoodenLogs/Log1");
        log.setTag(r.tag);
        steps(2);
        // Drops whatever played while the new tag took hold, so the count covers just the step
        // after the kick.
        shots.clear();
        auto* body = log.getComponent<lh::RigidBody>();
        // Adding to the current velocity makes the jump 4 upwards however the log is already
        // moving.
        body->setVelocity(body->velocity() + lh::Vec3{0, 4, 0});
        steps(1);
        EXPECT_EQ(played(Shot::Rattle), r.rattles);
        steps(30);
    }
}

TEST_F(GameSounds, TheTunePlaysEverywhereButTheGameplayScene) {
    // The scenes are empty, so with no truck or weather present only the index passed to loadScene
    // can decide the music.
    for (int scene : {0, 1, 2, 7}) {
        SCOPED_TRACE(scene);
        ASSERT_EQ(te.loadScene(R"({"name": "s", "objects": []})", scene), "");
        EXPECT_EQ(listener.worldSound().music, scene != 2);
    }
}

TEST_F(GameSounds, EachButtonSoundsByItsName) {
    struct Row {
        const char* name;
        Shot shot;
    };
    const Row rows[] = {
        {"BackButton", Shot::Back},        {"HomeButton", Shot::Back},       {"NoButton", Shot::Back},
        {"ExitButton", Shot::Back},        {"CloseButton", Shot::Back},      {"PlayButton", Shot::Confirm},
        {"ContinueButton", Shot::Confirm}, {"NextButton", Shot::Confirm},    {"YesButton", Shot::Confirm},
        {"ResumeButton", Shot::Confirm},   {"RestartButton", Shot::Confirm}, {"Level12", Shot::Confirm},
        {"OptionsButton", Shot::Press},    {"GasButton", Shot::Press},       {"Music", Shot::Press},
    };
    for (const Row& r : rows) EXPECT_EQ(game::buttonShot(r.name), r.shot) << r.name;

    // Shots is not cleared first, so a size of 1 also requires that settling the truck in SetUp
    // played nothing.
    listener.buttonPressed(*at("/Canvas/HomeButton").getComponent<lh::UiButton>());
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_EQ(shots[0].first, Shot::Back);
}

TEST_F(GameSounds, EachCueHasItsJingle) {
    const auto& sources = *te->subsystem<lh::SoundSources>();
    EXPECT_EQ(sources.cueShot(game::cues::levelComplete), Shot::Fanfare);
    EXPECT_EQ(sources.cueShot(game::cues::levelFailed), Shot::Failure);
    EXPECT_EQ(sources.cueShot(lh::SoundCue{255}), std::nullopt) << "a cue the game never set plays nothing";
}

}  // namespace
