// SPDX-License-Identifier: MIT
// The window client's parts that need no window: the chase camera, key bindings over the real
// level interface, the synthesised sounds, the gamepad dead zone and the advert scale.
#include <gtest/gtest.h>

#include <functional>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/ads/AdsSystem.h"
#include "engine/audio/SoundSynth.h"
#include "engine/core/Input.h"
#include "engine/core/Object.h"
#include "engine/runtime/EngineAssembly.h"
#include "engine/scenario/ScenarioRunner.h"
#include "engine/scene/ChaseCamera.h"
#include "engine/window/AdOverlay.h"
#include "engine/window/GamepadInput.h"
#include "game/Game.h"
#include "tests/TestEngine.h"

namespace {

const char* kChase = R"({"name": "chase", "objects": [
  {"name": "Truck", "position": [10, 0, 20], "rotation": [0, 90, 0], "children": [
    {"name": "Cam", "position": [0, 5, -12.5], "components": [
      {"type": "Camera"}, {"type": "ChaseCamera", "target": "/Truck", "distance": 10, "height": 4, "smoothing": 5}]}]}]})";

TEST(ChaseCamera, TrailsTheTruckAndLooksAtIt) {
    lhtest::TestEngine e;
    ASSERT_EQ(e.loadScene(kChase), "");
    e.frames(2);
    lh::Object* cam = e.find("/Truck/Cam");
    lh::Object* truck = e.find("/Truck");
    // The truck faces +x: the camera sits 10 m behind it (towards -x) and 4 m up.
    lh::Vec3 p = cam->worldPosition();
    EXPECT_NEAR(p.x, 0, 1e-3);
    EXPECT_NEAR(p.y, 4, 1e-3);
    EXPECT_NEAR(p.z, 20, 1e-3);
    lh::Vec3 look = cam->worldRotation().rotate({0, 0, 1});
    EXPECT_GT(look.x, 0.9f);
    EXPECT_LT(look.y, 0);

    // A short move is followed smoothly, not at once.
    truck->setWorldPosition({15, 0, 20});
    e.frames(1);
    const float x1 = cam->worldPosition().x;
    EXPECT_GT(x1, 0.01f);
    EXPECT_LT(x1, 4.9f);
    e.run(3);
    EXPECT_NEAR(cam->worldPosition().x, 5, 0.05f);

    // A jump across the level (a restart, a start point) is not flown across.
    truck->setWorldPosition({500, 0, 20});
    e.frames(1);
    EXPECT_NEAR(cam->worldPosition().x, 490, 1e-2);
}

TEST(ChaseCamera, TheToggleKeySwapsToTheHighViewAndBack) {
    lhtest::TestEngine e;
    ASSERT_EQ(e.loadScene(kChase), "");
    e.frames(2);
    lh::Object* cam = e.find("/Truck/Cam");
    e->input().setKey("C", true);
    e.frames(1);
    e->input().setKey("C", false);
    e.run(3);
    EXPECT_TRUE(cam->getComponent<lh::ChaseCamera>()->highView);
    EXPECT_NEAR(cam->worldPosition().y, 15, 0.05f);
    // Held down, the key toggles once.
    e->input().setKey("C", true);
    e.frames(5);
    e.run(3);
    EXPECT_FALSE(cam->getComponent<lh::ChaseCamera>()->highView);
    EXPECT_NEAR(cam->worldPosition().y, 4, 0.05f);
}

TEST(ChaseCamera, WithoutATargetOnlyThatCallbackFails) {
    lhtest::TestEngine e;
    ASSERT_EQ(
        e.loadScene(
            R"({"name": "c", "objects": [{"name": "Cam", "components": [{"type": "ChaseCamera", "target": null}]}]})"),
        "");
    e.frames(2);
    EXPECT_EQ(e.find("/Cam")->worldPosition().y, 0);
}

lh::ScenarioResult runScenario(const std::string& text) {
    lh::ScenarioOptions o;
    o.assetsDir = lh::defaultAssetsDir();
    const lh::EngineSetup setup = [](lh::Engine& e) {
        lh::assembleEngine(e);
        game::registerGame(e);
    };
    return lh::runScenarioText(text, setup, o);
}

TEST(KeyBinding, EscapeAndTheGamepadsStartPauseAndResumeTheLevel) {
    const auto r = runScenario(R"(
launch
run 7.1
click /MenuCanvas/MainPanel/PlayButton
click /MenuCanvas/ColorPanel/ContinueButton
frames 1
click /MenuCanvas/LevelSelectionPanel/Levels/Level1
run 5.1
expect scene == 2
expect active(PlayUI.pausePanel) == false
key down Escape
frames 1
key up Escape
expect active(PlayUI.pausePanel) == true
expect timescale == 0
frames 3
expect active(PlayUI.pausePanel) == true
key down Escape
frames 1
key up Escape
expect active(PlayUI.pausePanel) == false
expect timescale == 1
key down GamepadStart
frames 1
key up GamepadStart
expect active(PlayUI.pausePanel) == true
key down Escape
frames 1
key up Escape
expect active(PlayUI.pausePanel) == false
call PlayUI.onResume
)");
    EXPECT_TRUE(r.passed) << r.line << ": " << r.message;
}

TEST(KeyBinding, APanelThatBlocksTheKeyKeepsItFromPausing) {
    lhtest::TestEngine e;
    ASSERT_EQ(e.loadScene(R"({"name": "k", "objects": [
      {"name": "Cam", "components": [{"type": "ChaseCamera", "target": "/Cam"}]},
      {"name": "Done", "active": false},
      {"name": "Button", "components": [{"type": "UiRect"}, {"type": "UiButton", "onClick": [{"target": "/Cam", "component": "ChaseCamera", "operation": "ToggleView"}]}]},
      {"name": "Keys", "components": [{"type": "KeyBinding", "keys": ["P"], "buttons": ["/Button"], "blockedBy": ["/Done"]}]}]})"),
              "");
    auto* chase = e.find("/Cam")->getComponent<lh::ChaseCamera>();
    auto press = [&] {
        e->input().setKey("P", true);
        e.frames(1);
        e->input().setKey("P", false);
        e.frames(1);
    };
    press();
    EXPECT_TRUE(chase->highView);
    e.find("/Done")->setActive(true);
    press();
    EXPECT_TRUE(chase->highView);
    e.find("/Done")->setActive(false);
    e.find("/Button")->setActive(false);  // a hidden button takes no press
    press();
    EXPECT_TRUE(chase->highView);
}

// Samples of the synth for `seconds`.
std::vector<float> render(lh::SoundSynth& s, float seconds) {
    std::vector<float> out(static_cast<size_t>(44100 * seconds));
    s.render(out.data(), static_cast<int>(out.size()));
    return out;
}

float rms(const std::vector<float>& v, size_t from = 0) {
    double sum = 0;
    for (size_t i = from; i < v.size(); ++i) sum += static_cast<double>(v[i]) * v[i];
    return static_cast<float>(std::sqrt(sum / static_cast<double>(std::max<size_t>(1, v.size() - from))));
}

TEST(SoundSynth, EngineFollowsTheTruckAndClicksDieAway) {
    lh::SoundSynth s;
    EXPECT_EQ(rms(render(s, 0.2f)), 0);  // nothing running, nothing pressed

    s.setEngine(true, 0, 0);
    const float idle = rms(render(s, 0.5f), 22050 / 2);
    EXPECT_GT(idle, 0.02f);
    s.setEngine(true, 60, 1);
    const float driving = rms(render(s, 0.5f), 22050 / 2);
    EXPECT_GT(driving, idle);
    for (float v : render(s, 0.2f)) ASSERT_LE(std::fabs(v), 1.0f);

    s.setVolume(0);
    EXPECT_LT(rms(render(s, 0.5f), 22050 / 2), 1e-4f);
    s.setVolume(1);
    s.setEngine(false, 0, 0);  // fades out within a second
    EXPECT_LT(rms(render(s, 1.0f), 22050), 1e-4f);

    s.click();
    const auto click = render(s, 0.1f);
    EXPECT_GT(rms(std::vector<float>(click.begin(), click.begin() + 441)), 0.05f);  // the first 10 ms
    EXPECT_EQ(rms(click, 441 * 4), 0);                                              // gone after 40 ms
}

TEST(SoundSynth, PitchRisesThroughEachGear) {
    EXPECT_LT(lh::SoundSynth::engineFrequency(0), lh::SoundSynth::engineFrequency(20));
    EXPECT_GT(lh::SoundSynth::engineFrequency(27.9f), lh::SoundSynth::engineFrequency(28.1f));  // a gear change
    EXPECT_EQ(lh::SoundSynth::engineFrequency(-30), lh::SoundSynth::engineFrequency(30));       // reversing
}

float peak(const std::vector<float>& v) {
    float p = 0;
    for (float x : v) p = std::max(p, std::fabs(x));
    return p;
}

// Every one-shot sounds at once, never clips, and is silent once its time is up.
TEST(SoundSynth, EveryShotSoundsThenEnds) {
    using Shot = lh::SoundSynth::Shot;
    const Shot shots[] = {Shot::Press,  Shot::Back,   Shot::Confirm, Shot::AirBrake, Shot::Impact,
                          Shot::Rattle, Shot::Splash, Shot::Fanfare, Shot::Failure};
    for (Shot shot : shots) {
        SCOPED_TRACE(static_cast<int>(shot));
        lh::SoundSynth s;
        s.play(shot);
        const float length = lh::SoundSynth::shotSeconds(shot);
        const auto sound = render(s, length + 0.01f);
        EXPECT_GT(rms(std::vector<float>(sound.begin(), sound.begin() + static_cast<long>(sound.size() / 4))), 0.01f);
        EXPECT_LE(peak(sound), 1.0f);
        EXPECT_EQ(rms(render(s, 0.2f)), 0) << "still sounding after " << length << " s";
    }
}

// A knock is faint and a crash loud: the louder the force, the louder the impact, up to a limit.
TEST(SoundSynth, AnImpactGrowsLouderWithItsForce) {
    float last = 0;
    for (float newtons : {500.0f, 5000.0f, 50000.0f, 500000.0f}) {
        SCOPED_TRACE(newtons);
        lh::SoundSynth s;
        s.play(lh::SoundSynth::Shot::Impact, lh::SoundSynth::impactStrength(newtons));
        const float loud = rms(render(s, 0.35f));
        EXPECT_GT(loud, last * 1.2f);
        last = loud;
    }
    EXPECT_EQ(lh::SoundSynth::impactStrength(0), 0);
    EXPECT_EQ(lh::SoundSynth::impactStrength(1e9f), 1);
}

// The mix: music and effects each under their own level, everything under master and the
// game's global volume.
TEST(SoundSynth, GroupsAndTheGlobalVolumeSetTheMix) {
    struct Row {
        float master, music, effects, volume;
        bool hearMusic, hearEngine;
    };
    const Row rows[] = {{1, 1, 1, 1, true, true},
                        {1, 0, 1, 1, false, true},
                        {1, 1, 0, 1, true, false},
                        {0, 1, 1, 1, false, false},
                        {1, 1, 1, 0, false, false}};
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.master << " " << r.music << " " << r.effects << " " << r.volume);
        lh::SoundSynth music, engine;
        for (lh::SoundSynth* s : {&music, &engine}) {
            s->setGroups(r.master, r.music, r.effects);
            s->setVolume(r.volume);
        }
        music.setMusic(true);
        engine.setEngine(true, 30, 1);
        EXPECT_EQ(rms(render(music, 1.0f), 22050) > 0.01f, r.hearMusic);
        EXPECT_EQ(rms(render(engine, 0.5f), 11025) > 0.01f, r.hearEngine);
    }
}

// The beeper sounds half of every second while reversing and stops when the truck does; the
// horn sounds while held.
TEST(SoundSynth, BeeperAndHornFollowTheirSwitches) {
    lh::SoundSynth s;
    s.setReversing(true);
    const auto beeps = render(s, 2.0f);
    for (int half = 0; half < 4; ++half) {
        const auto from = beeps.begin() + half * 22050 + 1000, to = beeps.begin() + (half + 1) * 22050 - 1000;
        EXPECT_EQ(rms(std::vector<float>(from, to)) > 0.05f, half % 2 == 0) << "half second " << half;
    }
    s.setReversing(false);
    EXPECT_EQ(rms(render(s, 0.3f)), 0);
    s.setHorn(true);
    EXPECT_GT(rms(render(s, 0.3f), 6615), 0.05f);
    s.setHorn(false);
    EXPECT_LT(rms(render(s, 1.0f), 22050), 1e-3f);
}

// A gear change eases the engine's pull for a moment, then it comes back: whether the gear is
// made up from the speed or is the truck's own box changing up at the same revs.
TEST(SoundSynth, AGearChangeDipsTheEngine) {
    const struct {
        const char* what;
        std::function<void(lh::SoundSynth&)> cruise, shift;
    } cases[] = {
        {"from the speed", [](lh::SoundSynth& s) { s.setEngine(true, 26, 1); },
         [](lh::SoundSynth& s) { s.setEngine(true, 29, 1); }},
        {"the truck's box", [](lh::SoundSynth& s) { s.setEngineRevs(true, 2300, 2, 1); },
         [](lh::SoundSynth& s) { s.setEngineRevs(true, 2300, 3, 1); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        lh::SoundSynth s;
        c.cruise(s);
        render(s, 1.0f);
        c.cruise(s);
        const float before = rms(render(s, 0.05f));
        c.shift(s);
        const float during = rms(render(s, 0.05f));
        render(s, 0.5f);
        const float after = rms(render(s, 0.05f));
        EXPECT_LT(during, before * 0.9f);
        EXPECT_GT(after, during);
    }
}

// The truck's revs set the pitch: idle low, climbing with the revs, nothing below zero.
TEST(SoundSynth, PitchFollowsTheTrucksRevs) {
    EXPECT_NEAR(lh::SoundSynth::revsFrequency(700), 29.2f, 0.1f);
    EXPECT_LT(lh::SoundSynth::revsFrequency(1100), lh::SoundSynth::revsFrequency(2300));
    EXPECT_EQ(lh::SoundSynth::revsFrequency(-50), 0);
}

// Weather plays while it lasts: rain patter, wind rumble.
TEST(SoundSynth, RainAndWindFollowTheWeather) {
    lh::SoundSynth s;
    s.setWeather(1, 0);
    EXPECT_GT(rms(render(s, 1.0f), 33075), 0.01f);
    s.setWeather(0, 1);
    const float windy = rms(render(s, 2.0f), 66150);
    EXPECT_GT(windy, 0.005f);
    s.setWeather(0, 0);
    EXPECT_LT(rms(render(s, 3.0f), 110250), windy * 0.1f) << "dies down when the weather clears";
}

TEST(GamepadInput, DeadZoneAndFullTravel) {
    struct Row {
        float in, out;
    };
    const Row rows[] = {{0, 0}, {0.1f, 0}, {-0.18f, 0}, {0.59f, 0.5f}, {1, 1}, {-1, -1}, {1.2f, 1}};
    for (const Row& r : rows) EXPECT_NEAR(lh::GamepadInput::deadZone(r.in), r.out, 1e-2) << r.in;
}

TEST(AdOverlay, TheCloseButtonClosesTheInterstitialAndNothingElseDoes) {
    lhtest::TestEngine e;
    auto& sdk = e->subsystem<lh::AdsSystem>()->mobileAds();
    lh::AdOverlay overlay(e.engine());
    const float w = 1280, h = 720;
    const auto close = lh::AdOverlay::closeButton(w, h);
    EXPECT_FALSE(overlay.pointerReleased((close.x0 + close.x1) / 2, (close.y0 + close.y1) / 2, w, h));  // nothing up

    auto ad = sdk.createInterstitial("0123456789abcdef");
    ad->loadAd();
    e.run(3);
    ASSERT_TRUE(ad->isLoaded());
    ad->show();
    e.frames(1);
    ASSERT_TRUE(overlay.interstitialShown());
    // A press anywhere else is the advert's too, but leaves it up.
    EXPECT_TRUE(overlay.pointerReleased(w / 2, h / 2, w, h));
    e.frames(1);
    EXPECT_TRUE(overlay.interstitialShown());
    EXPECT_TRUE(overlay.pointerReleased((close.x0 + close.x1) / 2, (close.y0 + close.y1) / 2, w, h));
    e.frames(1);
    EXPECT_FALSE(overlay.interstitialShown());
    // The close button sits in the top-right corner at any size, inside the window.
    for (auto size : {std::pair{1280.0f, 720.0f}, std::pair{640.0f, 360.0f}, std::pair{720.0f, 1280.0f}}) {
        const auto c = lh::AdOverlay::closeButton(size.first, size.second);
        EXPECT_GT(c.x0, size.first * 0.8f);
        EXPECT_LT(c.x1, size.first);
        EXPECT_GT(c.y0, 0);
        EXPECT_LT(c.y1, size.second * 0.2f);
    }
}

TEST(AdOverlay, BannersScaleWithTheScreensShortSide) {
    EXPECT_FLOAT_EQ(lh::AdOverlay::pointScale(1280, 720), 2.0f);
    EXPECT_FLOAT_EQ(lh::AdOverlay::pointScale(720, 1280), 2.0f);
    EXPECT_FLOAT_EQ(lh::AdOverlay::pointScale(320, 240), 1.0f);  // never smaller than the SDK's size
}

}  // namespace
