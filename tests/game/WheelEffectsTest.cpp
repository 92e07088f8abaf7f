// SPDX-License-Identifier: MIT
// What the truck's wheels leave behind and sound like, driven in simulated time on plates of each
// ground: the effect each surface throws up (and none on asphalt), splashes in water and mud,
// tyre marks only where a wheel slides, and counts that stay bounded however long it goes on.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "engine/audio/SoundSynth.h"
#include "engine/core/Input.h"
#include "engine/core/Time.h"
#include "engine/physics/VehicleController.h"
#include "engine/runtime/TyreSounds.h"
#include "engine/scene/DrawListBuilder.h"
#include "engine/scene/ParticleEffect.h"
#include "engine/scene/TyreMarks.h"
#include "tests/TestEngine.h"

namespace {

using lh::gfx::ParticleKind;

// Asphalt up to z = 40, then a plate of `surface` 2 km long, level with it; `extra` adds objects.
std::string patchScene(const std::string& surface, const std::string& extra = "") {
    return R"({"name": "patch", "objects": [
        {"name": "Camera", "position": [0, 4, -15], "components": [{"type": "Camera"}]},
        {"name": "Asphalt", "position": [0, -0.5, -10], "components": [{"type": "BoxCollider", "size": [400, 1, 100], "surface": "asphalt"}]},
        {"name": "Patch", "position": [0, -0.5, 1040], "components": [{"type": "BoxCollider", "size": [400, 1, 2000], "surface": ")" +
           surface + R"("}]},
        {"include": "prefabs/truck.json"})" +
           (extra.empty() ? "" : ", " + extra) + "]}";
}

lh::gfx::RenderResources fakeGpu() {
    lh::gfx::RenderResources r;
    r.createMesh = [](const lh::gfx::MeshData&) { return lh::gfx::MeshHandle{1}; };
    r.destroyMesh = [](lh::gfx::MeshHandle) {};
    r.createTexture = [](const lh::gfx::Image&) { return lh::gfx::TextureHandle{2}; };
    r.destroyTexture = [](lh::gfx::TextureHandle) {};
    return r;
}

bool isWheelKind(ParticleKind k) {
    return k == ParticleKind::WheelDust || k == ParticleKind::Splash || k == ParticleKind::MudSplash ||
           k == ParticleKind::SnowSpray;
}

class WheelEffectsTest : public ::testing::Test {
protected:
    void load(const std::string& scene) {
        ASSERT_EQ(te.loadScene(scene), "");
        truck = te.find("/Truck");
        ASSERT_NE(truck, nullptr);
        vehicle = truck->getComponent<lh::VehicleController>();
        marks = te.find("/Truck/TyreMarks")->getComponent<lh::TyreMarks>();
        ASSERT_NE(marks, nullptr);
        steps(100);  // settle on the springs
    }
    void steps(int n) {
        for (int i = 0; i < n; ++i) te->frame(lh::Time::kFixedStep);
    }
    void until(float seconds, const std::function<bool()>& done) {
        for (int i = 0; i < static_cast<int>(seconds / lh::Time::kFixedStep) && !done(); ++i) steps(1);
    }
    void key(const char* name, bool down) { te->input().setKey(name, down); }
    float speed() const { return vehicle->speedKmh(); }
    // This frame's wheel effects as the renderer gets them.
    lh::gfx::DrawList frame() {
        lh::gfx::DrawList list;
        builder.build(list);
        return list;
    }
    int wheelParticles(const lh::gfx::DrawList& list, ParticleKind kind) {
        int n = 0;
        for (const auto& p : list.particles)
            if (p.kind == kind) n += p.count;
        return n;
    }
    int allWheelParticles(const lh::gfx::DrawList& list) {
        int n = 0;
        for (const auto& p : list.particles)
            if (isWheelKind(p.kind)) n += p.count;
        return n;
    }

    lhtest::TestEngine te;
    lh::gfx::DrawListBuilder builder{te.engine(), fakeGpu()};
    lh::Object* truck = nullptr;
    lh::VehicleController* vehicle = nullptr;
    lh::TyreMarks* marks = nullptr;
};

// Driving at a steady 35 km/h onto each ground: what the wheels throw up there and nowhere else.
TEST_F(WheelEffectsTest, EachGroundThrowsUpItsOwnEffectAndAsphaltNone) {
    struct Case {
        const char* surface;
        bool throwsUp;
        ParticleKind kind;
    };
    const Case cases[] = {
        {"asphalt", false, ParticleKind::WheelDust}, {"concrete", false, ParticleKind::WheelDust},
        {"grass", false, ParticleKind::WheelDust},   {"dirt", true, ParticleKind::WheelDust},
        {"sand", true, ParticleKind::WheelDust},     {"snow", true, ParticleKind::SnowSpray},
        {"mud", true, ParticleKind::MudSplash},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.surface);
        load(patchScene(c.surface));
        EXPECT_EQ(allWheelParticles(frame()), 0) << "standing on asphalt";
        key("Up", true);
        until(30, [&] { return speed() >= 35; });
        until(20, [&] { return truck->worldPosition().z > 60; });  // on the patch
        steps(50);
        const auto list = frame();
        key("Up", false);
        ASSERT_GT(truck->worldPosition().z, 45) << "reached the patch";
        EXPECT_EQ(vehicle->wheelContact(2).ground, *lh::surfaceNamed(c.surface));
        if (c.throwsUp) {
            EXPECT_GT(wheelParticles(list, c.kind), 40);
            EXPECT_EQ(allWheelParticles(list), wheelParticles(list, c.kind)) << "only this ground's effect";
            // The effect trails the wheel: it moves with it, and starts at the tyre's contact.
            for (const auto& p : list.particles)
                if (p.kind == c.kind) {
                    EXPECT_GT(p.velocity.z, 3.0f);
                    EXPECT_LT(std::fabs(p.centre.y - 0.0f), 0.3f);
                }
        } else {
            EXPECT_EQ(allWheelParticles(list), 0);
        }
        EXPECT_EQ(marks->count(), 0) << "rolling straight leaves no marks";
    }
}

// Into water from dry ground: a pool 0.85 m deep (over the chassis' bottom, under the air intake)
// and a ford 0.4 m deep over a firm bed, which only the wheels reach. The wheels splash at the
// water's surface, and the sound hears it once.
TEST_F(WheelEffectsTest, DrivingIntoWaterSplashesAndSoundsOnce) {
    struct Case {
        const char* name;
        float bedTop, waterTop;
        bool bodyWet;
    };
    for (const Case c : {Case{"pool", -0.9f, -0.05f, true}, Case{"ford", 0.0f, 0.4f, false}}) {
        SCOPED_TRACE(c.name);
        const auto y = [](float v) { return std::to_string(v); };
        load(R"({"name": "water", "objects": [
            {"name": "Near", "position": [0, -0.5, 20], "components": [{"type": "BoxCollider", "size": [100, 1, 100]}]},
            {"name": "Bed", "position": [0, )" + y(c.bedTop - 0.5f) + R"(, 120], "components": [{"type": "BoxCollider", "size": [100, 1, 100]}]},
            {"name": "Water", "position": [0, )" + y(c.waterTop - 0.5f) + R"(, 120], "components": [{"type": "BoxCollider", "size": [100, 1, 100], "surface": "water"}]},
            {"include": "prefabs/truck.json"}]})");
        lh::TyreSounds tyres;
        lh::WorldSound sound;
        int splashes = 0;
        const auto listen = [&] {
            if (tyres.listen(*vehicle, sound, lh::Time::kFixedStep) > 0) ++splashes;
        };
        key("Up", true);
        until(30, [&] {
            listen();
            return truck->worldPosition().z > 62;
        });
        EXPECT_EQ(splashes, 0) << "dry so far";
        EXPECT_EQ(wheelParticles(frame(), ParticleKind::Splash), 0);
        until(10, [&] {
            listen();
            return truck->worldPosition().z > 80;
        });
        key("Up", false);
        const auto list = frame();
        EXPECT_EQ(vehicle->waterDepth() > 0.2f, c.bodyWet);
        // The body's depth in deep water, the wheel's own in a ford.
        EXPECT_NEAR(std::max(vehicle->waterDepth(), vehicle->wheelContact(2).water), c.waterTop - c.bedTop, 0.2f);
        EXPECT_GT(wheelParticles(list, ParticleKind::Splash), 30);
        for (const auto& p : list.particles) {
            if (p.kind == ParticleKind::Splash) { EXPECT_NEAR(p.centre.y, c.waterTop, 0.25f) << "at the surface"; }
        }
        EXPECT_EQ(splashes, 1);
        EXPECT_FALSE(sound.gravel);
    }
}

// Tyre marks: none from hard straight driving or braking within the grip, a trail of them from a
// handbrake slide, laid where the rear wheels slid, and never more than the ring holds.
TEST_F(WheelEffectsTest, TyreMarksOnlyWhereAWheelSkids) {
    load(patchScene("asphalt"));
    key("Up", true);
    until(30, [&] { return speed() >= 50; });
    key("Up", false);
    EXPECT_EQ(marks->count(), 0);
    key("Down", true);  // the service brake stops it without locking a wheel on asphalt
    until(10, [&] { return speed() < 20; });
    key("Down", false);
    EXPECT_EQ(marks->count(), 0) << "firm braking within the grip";

    key("Up", true);
    until(30, [&] { return speed() >= 50; });
    key("Up", false);
    const float fromZ = vehicle->wheelContact(2).point.z;  // where the rear wheels start to slide
    key("Space", true);
    until(10, [&] { return speed() < 5; });
    key("Space", false);
    ASSERT_GT(marks->count(), 5);
    for (int i = 0; i < marks->count(); ++i) {
        const auto& m = marks->mark(i);
        EXPECT_GT(m.from.z, fromZ - 1);
        EXPECT_LT(m.to.z, truck->worldPosition().z + 1);
        EXPECT_NEAR(std::fabs(m.from.x), 1.05f, 0.4f) << "under a rear wheel";
        // Bullet's ray against a box this large is a few centimetres out either way.
        EXPECT_NEAR(m.from.y, 0.0f, 0.2f) << "on the ground";
    }
    const auto list = frame();
    EXPECT_EQ(static_cast<int>(list.marks.size()), marks->count());
    EXPECT_EQ(allWheelParticles(list), 0) << "asphalt throws nothing up, even sliding";

    // They fade: after their time they are gone from the ring and the frame.
    const int laid = marks->count();
    steps(static_cast<int>(marks->fadeSeconds * 0.75f / lh::Time::kFixedStep));
    EXPECT_EQ(marks->count(), laid);
    EXPECT_LT(frame().marks.front().opacity, 0.6f) << "fading";
    steps(static_cast<int>(marks->fadeSeconds * 0.3f / lh::Time::kFixedStep));
    EXPECT_EQ(marks->count(), 0);
    EXPECT_TRUE(frame().marks.empty());
}

TEST(TyreMarks, TheRingKeepsTheNewestMarksOldestFirst) {
    lh::TyreMarks m;
    for (int i = 0; i < 3 * lh::TyreMarks::kCapacity + 5; ++i)
        m.lay({static_cast<float>(i), 0, 0}, {static_cast<float>(i) + 0.5f, 0, 0}, 1);
    ASSERT_EQ(m.count(), lh::TyreMarks::kCapacity);
    const float newest = 3.0f * lh::TyreMarks::kCapacity + 4;
    EXPECT_EQ(m.mark(m.count() - 1).from.x, newest);
    EXPECT_EQ(m.mark(0).from.x, newest - lh::TyreMarks::kCapacity + 1);
    m.advance(m.fadeSeconds * 0.5f);
    EXPECT_FLOAT_EQ(m.opacity(0), 1.0f) << "full for half its life";
    m.lay({0, 0, 0}, {1, 0, 0}, 0.5f);  // a fresh one overwrites the oldest
    m.advance(m.fadeSeconds * 0.6f);
    EXPECT_EQ(m.count(), 1) << "only the fresh one is left";
    EXPECT_FLOAT_EQ(m.opacity(0), 0.4f) << "laid at half strength, fading with a fifth of its life left";
}

// However much a scene asks of a wheel's effect, a frame draws a bounded count of it.
TEST(WheelEffectCounts, StayBoundedWhateverTheRate) {
    lhtest::TestEngine te;
    ASSERT_EQ(te.loadScene(R"({"name": "fx", "objects": [
        {"name": "Camera", "position": [0, 2, -5], "components": [{"type": "Camera"}]},
        {"name": "A", "components": [{"type": "ParticleEffect", "kind": "wheelDust", "rate": 1000, "area": [0.5, 0.2, 0.5]}]},
        {"name": "B", "components": [{"type": "ParticleEffect", "kind": "splash", "rate": 1, "area": [0.5, 0.2, 0.5]}]},
        {"name": "C", "components": [{"type": "ParticleEffect", "kind": "snowSpray", "rate": 0, "area": [0.5, 0.2, 0.5]}]},
        {"name": "M", "components": [{"type": "TyreMarks"}]},
        {"name": "N", "components": [{"type": "TyreMarks"}]}]})"),
              "");
    for (const char* name : {"/M", "/N"}) {
        auto* m = te.find(name)->getComponent<lh::TyreMarks>();
        for (int i = 0; i < 500; ++i) m->lay({0, 0, i * 0.1f}, {0, 0, i * 0.1f + 0.1f}, 1);
    }
    lh::gfx::DrawListBuilder builder{te.engine(), fakeGpu()};
    lh::gfx::DrawList list;
    builder.build(list);
    ASSERT_EQ(list.particles.size(), 2u) << "rate 0 draws nothing";
    for (const auto& p : list.particles) {
        EXPECT_GT(p.count, 0);
        EXPECT_LE(p.count, 200);
    }
    EXPECT_EQ(static_cast<int>(list.marks.size()), lh::gfx::DrawList::kMaxGroundMarks);

    builder.budget.particleDensity = 0;  // the options' particles switched off
    builder.build(list);
    EXPECT_TRUE(list.particles.empty());
}

float rms(const std::vector<float>& s, std::size_t from = 0) {
    double sum = 0;
    for (std::size_t i = from; i < s.size(); ++i) sum += static_cast<double>(s[i]) * s[i];
    return s.size() > from ? static_cast<float>(std::sqrt(sum / static_cast<double>(s.size() - from))) : 0.0f;
}

// The truck rolling at 40 km/h on each ground, heard through the synth with its engine off: gravel
// crunches, the faster the louder; asphalt is silent.
TEST_F(WheelEffectsTest, GravelCrunchesUnderRollingTyresAndAsphaltDoesNot) {
    struct Case {
        const char* surface;
        bool crunches;
    };
    float dirtLoud = 0;
    for (const Case c : {Case{"asphalt", false}, Case{"dirt", true}, Case{"grass", false}}) {
        SCOPED_TRACE(c.surface);
        load(patchScene(c.surface));
        key("Up", true);
        until(30, [&] { return speed() >= 40; });
        until(20, [&] { return truck->worldPosition().z > 60; });
        key("Up", false);
        lh::TyreSounds tyres;
        lh::WorldSound sound;
        tyres.listen(*vehicle, sound, lh::Time::kFixedStep);
        EXPECT_EQ(sound.gravel, c.crunches);
        lh::SoundSynth synth(22050);
        synth.setCrunch(sound.crunch);
        std::vector<float> out(22050);
        synth.render(out.data(), static_cast<int>(out.size()));
        for (float v : out) ASSERT_LE(std::fabs(v), 1.0f);
        const float loud = rms(out, 4410);
        if (c.crunches) {
            EXPECT_GT(loud, 0.01f);
            dirtLoud = loud;
        } else {
            EXPECT_EQ(loud, 0.0f);
        }
    }
    // Slower on the same gravel, a quieter crunch.
    lh::SoundSynth slow(22050), fast(22050);
    slow.setCrunch(0.15f);
    fast.setCrunch(0.9f);
    std::vector<float> a(22050), b(22050);
    slow.render(a.data(), 22050);
    fast.render(b.data(), 22050);
    EXPECT_LT(rms(a, 4410) * 1.5f, rms(b, 4410));
    EXPECT_GT(dirtLoud, rms(a, 4410));
}

// The handbrake pulled at 50 km/h on each ground: the sliding tyres squeal on hard ground, crunch on
// gravel and slide quietly on ice; rolling straight, nothing is heard.
TEST_F(WheelEffectsTest, SlidingTyresSquealOnHardGroundAndCrunchOnGravel) {
    struct Case {
        const char* surface;
        bool heard, gravel;
    };
    for (const Case c : {Case{"asphalt", true, false}, Case{"dirt", true, true}, Case{"ice", false, false}}) {
        SCOPED_TRACE(c.surface);
        load(patchScene(c.surface));
        lh::TyreSounds tyres;
        lh::WorldSound sound;
        key("Up", true);
        until(30, [&] { return speed() >= 50; });
        until(20, [&] { return truck->worldPosition().z > 60; });
        key("Up", false);
        tyres.listen(*vehicle, sound, lh::Time::kFixedStep);
        EXPECT_EQ(sound.skid, 0.0f) << "rolling";
        key("Space", true);
        float loudest = 0;
        for (int i = 0; i < 30; ++i) {
            steps(1);
            tyres.listen(*vehicle, sound, lh::Time::kFixedStep);
            loudest = std::max(loudest, sound.skid);
        }
        key("Space", false);
        EXPECT_EQ(sound.gravel, c.gravel);
        if (c.heard) {
            EXPECT_GT(loudest, 0.8f);
        } else {
            EXPECT_EQ(loudest, 0.0f);
        }
    }
}

// Into mud from asphalt: one splash as the truck enters, none while it stays in.
TEST_F(WheelEffectsTest, EnteringMudSplashesOnce) {
    load(patchScene("mud"));
    lh::TyreSounds tyres;
    lh::WorldSound sound;
    int splashes = 0;
    key("Up", true);
    until(20, [&] {
        if (tyres.listen(*vehicle, sound, lh::Time::kFixedStep) > 0) ++splashes;
        return truck->worldPosition().z > 50 && splashes > 0 && truck->worldPosition().z > 70;
    });
    key("Up", false);
    steps(100);
    EXPECT_EQ(splashes, 1);
    lh::SoundSynth synth(22050);
    synth.play(lh::SoundSynth::Shot::Splash, std::clamp(35.0f / 40.0f, 0.3f, 1.0f));
    std::vector<float> out(11025);
    synth.render(out.data(), 11025);
    EXPECT_GT(rms(out), 0.01f) << "the splash is heard";
}

}  // namespace
