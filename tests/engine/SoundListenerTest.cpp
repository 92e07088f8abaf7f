// SPDX-License-Identifier: MIT
// The engine's sound knows no names of a game: without what a game registers in SoundSources, no
// object is the player's vehicle whatever its tag or children, no tune plays and every button is a
// plain press; once told, it hears just what it was told.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/audio/SoundSources.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/runtime/SoundListener.h"
#include "engine/ui/UiButton.h"
#include "tests/TestEngine.h"

namespace {

using Shot = lh::SoundSynth::Shot;

TEST(SoundListener, HearsOnlyWhatTheGameRegistered) {
    lhtest::TestEngine te({}, false);
    ASSERT_EQ(te.loadScene(R"({"name": "yard", "objects": [
        {"name": "Ground", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "size": [100, 1, 100]}]},
        {"name": "Truck", "tag": "Player", "position": [0, 1, 0], "components": [
            {"type": "RigidBody", "mass": 1200}, {"type": "BoxCollider", "size": [2, 1, 4]},
            {"type": "VehicleController"}],
         "children": [{"name": "Rain"}, {"name": "Snow"}]},
        {"name": "Canvas", "components": [{"type": "UiCanvas"}], "children": [
            {"name": "BackButton", "components": [{"type": "UiRect"}, {"type": "UiButton"}]}]}]})",
                           2),
              "");
    std::vector<Shot> shots;
    lh::SoundListener listener(te.engine(), [&](Shot s, float) { shots.push_back(s); });
    te->frame(lh::Time::kFixedStep);
    lh::UiButton& back = *te.find("/Canvas/BackButton")->getComponent<lh::UiButton>();

    EXPECT_FALSE(listener.engineSound().running);
    lh::WorldSound w = listener.worldSound();
    EXPECT_FALSE(w.music);
    EXPECT_EQ(w.rain, 0);
    listener.buttonPressed(back);
    EXPECT_EQ(shots, std::vector<Shot>{Shot::Press});

    auto& sources = *te->subsystem<lh::SoundSources>();
    lh::Object* truck = te.find("/Truck");
    sources.playerVehicle = [truck] { return truck; };
    sources.rain = [](const lh::Object&) { return 0.25f; };
    sources.music = [] { return true; };
    sources.buttonShot = [](const lh::Object& o) { return o.name() == "BackButton" ? Shot::Confirm : Shot::Press; };
    EXPECT_TRUE(listener.engineSound().running);
    w = listener.worldSound();
    EXPECT_TRUE(w.music);
    EXPECT_EQ(w.rain, 0.25f);
    listener.buttonPressed(back);
    EXPECT_EQ(shots.back(), Shot::Confirm);
}

}  // namespace
