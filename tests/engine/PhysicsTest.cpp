// SPDX-License-Identifier: MIT
// Physics in small scenes: bodies falling and resting on every kind of collider, trigger entries
// and contact-stays as a probe component hears them, hiding, destroying from a report, kinematic
// bodies, terrain tiles, and the time scale. One frame of 0.02 s is one physics step here.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/MissingReference.h"
#include "engine/core/ScenarioHooks.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/Terrain.h"
#include "engine/scene/TerrainTiles.h"
#include "tests/TestEngine.h"

namespace {

using lh::Object;
using lh::Vec3;

// Records the reports its object gets, with the physics step each came in.
class ContactProbe : public lh::Component {
public:
    struct Report {
        std::string other;
        long step;
    };
    std::vector<Report> entered, stayed;
    std::function<void(ContactProbe&, Object&)> onStay;  // extra action inside the report

    void onTriggerEnter(Object& other) override { entered.push_back({other.name(), step()}); }
    void onCollisionStay(Object& other) override {
        stayed.push_back({other.name(), step()});
        if (onStay) onStay(*this, other);
    }
    long step() const { return engine().subsystem<lh::PhysicsWorld>()->stepCount(); }
    // Reports per step over the steps after `from` up to `to`.
    std::map<long, int> perStep(long from, long to) const {
        std::map<long, int> n;
        for (long s = from + 1; s <= to; ++s) n[s] = 0;
        for (auto& r : stayed)
            if (r.step > from && r.step <= to) ++n[r.step];
        return n;
    }
};

class Physics : public ::testing::Test {
protected:
    void SetUp() override { te->registry().add<ContactProbe>("ContactProbe"); }

    // A scene with a static ground slab whose top is at y = 0, plus `objects` (JSON, comma-led).
    void load(const std::string& objects, const std::string& terrainData = "{}") {
        std::string json = R"({"name": "physics", "terrainData": )" + terrainData + R"(, "objects": [
            {"name": "Ground", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "size": [200, 1, 200]}]})" +
                           objects + "]}";
        ASSERT_EQ(te.loadScene(json), "");
    }
    void steps(int n) {
        for (int i = 0; i < n; ++i) te->frame(lh::Time::kFixedStep);
    }
    Object& at(const std::string& path) {
        Object* o = te.find(path);
        EXPECT_NE(o, nullptr) << path;
        return *o;
    }
    float y(const std::string& path) { return at(path).worldPosition().y; }
    ContactProbe& probe(const std::string& path) { return *at(path).getComponent<ContactProbe>(); }
    lh::PhysicsWorld& world() { return *te->subsystem<lh::PhysicsWorld>(); }

    lhtest::TestEngine te;
};

std::string box(const std::string& name, Vec3 p, const std::string& extra = "", const std::string& tag = "Untagged") {
    auto n = [](float v) { return std::to_string(v); };
    return R"(, {"name": ")" + name + R"(", "tag": ")" + tag + R"(", "position": [)" + n(p.x) + "," + n(p.y) + "," +
           n(p.z) + R"(], "components": [{"type": "RigidBody"}, {"type": "BoxCollider"}, {"type": "ContactProbe"})" +
           extra + "]}";
}

TEST_F(Physics, BodiesFallAndComeToRestOnTheirShapes) {
    // Each row drops one body from y = 4 onto the ground (top at 0); rest is its origin's height.
    struct Row {
        const char* name;
        const char* object;  // scale and components
        float rest;
    };
    const Row rows[] = {
        {"UnitBox", R"("components": [{"type": "RigidBody"}, {"type": "BoxCollider"}])", 0.5f},
        {"ScaledBox", R"("scale": [2, 2, 2], "components": [{"type": "RigidBody"}, {"type": "BoxCollider"}])", 1.0f},
        {"OffsetBox",
         R"("components": [{"type": "RigidBody"}, {"type": "BoxCollider", "size": [1, 0.5, 1], "center": [0, 0.25, 0]}])",
         0.0f},
        {"Ball", R"("components": [{"type": "RigidBody"}, {"type": "SphereCollider", "radius": 0.3}])", 0.3f},
        {"LyingCapsule",
         R"("rotation": [0, 0, 90], "components": [{"type": "RigidBody"}, {"type": "CapsuleCollider", "radius": 0.25, "height": 1.5}])",
         0.25f},
        {"ChildShape", R"("components": [{"type": "RigidBody"}], "children": [
            {"name": "Shape", "position": [0, 1, 0], "components": [{"type": "BoxCollider"}]}])",
         -0.5f},
        {"Hull", R"("components": [{"type": "RigidBody"}, {"type": "MeshCollider", "mesh": "box"}])", 0.51f},
    };
    std::string objects;
    float x = -30;
    for (const Row& r : rows) {
        objects += std::string(R"(, {"name": ")") + r.name + R"(", "position": [)" + std::to_string(x) + ", 4, 0], " +
                   r.object + "}";
        x += 10;
    }
    load(objects);
    steps(25);
    for (const Row& r : rows) EXPECT_LT(y(std::string("/") + r.name), 3.5f) << r.name << " is falling";
    steps(150);
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_NEAR(y(std::string("/") + r.name), r.rest, 0.02f);
        EXPECT_NEAR(lh::length(at(std::string("/") + r.name).getComponent<lh::RigidBody>()->velocity()), 0.0f, 0.05f);
    }
}

TEST_F(Physics, BoxStacksOnAStaticBoxAndSlidesOffARamp) {
    load(
        R"(, {"name": "Table", "position": [0, 1, 0], "components": [{"type": "BoxCollider", "size": [2, 2, 2]}]},
        {"name": "Ramp", "position": [20, 2, 0], "scale": [4, 4, 8], "components": [{"type": "MeshCollider", "mesh": "ramp"}]},
        {"name": "HullRamp", "position": [40, 2, 0], "scale": [4, 4, 8], "components": [{"type": "MeshCollider", "mesh": "ramp", "convex": true}]})" +
        box("Crate", {0, 6, 0}) +
        R"(, {"name": "Ball", "position": [20, 5, 3], "components": [{"type": "RigidBody"}, {"type": "SphereCollider"}]},
        {"name": "Ball2", "position": [40, 5, 3], "components": [{"type": "RigidBody"}, {"type": "SphereCollider"}]})");
    steps(250);
    EXPECT_NEAR(y("/Crate"), 2.5f, 0.02f);  // table top at 2
    // The ramps rise towards +z: balls dropped near the high end roll down towards -z and off.
    EXPECT_LT(at("/Ball").worldPosition().z, -4.0f);
    EXPECT_LT(at("/Ball2").worldPosition().z, -4.0f);
    EXPECT_NEAR(y("/Ball"), 0.5f, 0.05f);
}

TEST_F(Physics, TriggerReportsEachNewOverlapOnceToBothColliderObjects) {
    // The truck's collider sits on a child tagged Player: that child is the "other" object.
    load(
        R"(, {"name": "Zone", "position": [0, 1, 0], "components": [{"type": "BoxCollider", "size": [4, 2, 4], "isTrigger": true}, {"type": "ContactProbe"}]},
        {"name": "Truck", "position": [0, 4, 0], "components": [{"type": "RigidBody"}, {"type": "ContactProbe"}], "children": [
          {"name": "Cab", "tag": "Player", "components": [{"type": "BoxCollider"}, {"type": "ContactProbe"}]}]})");
    steps(150);
    EXPECT_NEAR(y("/Truck"), 0.5f, 0.02f) << "a trigger does not hold bodies up";
    ASSERT_EQ(probe("/Zone").entered.size(), 1u);
    EXPECT_EQ(probe("/Zone").entered[0].other, "Cab");
    ASSERT_EQ(probe("/Truck/Cab").entered.size(), 1u);
    EXPECT_EQ(probe("/Truck/Cab").entered[0].other, "Zone");
    EXPECT_TRUE(probe("/Truck").entered.empty());
    EXPECT_TRUE(probe("/Zone").stayed.empty()) << "triggers report entries, not contact-stays";

    // Out and back in: a new overlap, a new entry.
    at("/Truck").setWorldPosition({10, 0.5f, 0});
    steps(5);
    at("/Truck").setWorldPosition({0, 0.5f, 0});
    steps(5);
    EXPECT_EQ(probe("/Zone").entered.size(), 2u);
    EXPECT_EQ(probe("/Truck/Cab").entered.size(), 2u);
}

TEST_F(Physics, ContactStayReportsOncePerStepForEachTouchingPair) {
    // Two water slabs stand in for failure objects: one box on the first, three on the second
    // (each box touches at four corners, and is still one pair).
    std::string objects =
        R"(, {"name": "Water1", "position": [-20, 0.5, 0], "components": [{"type": "BoxCollider", "size": [10, 1, 10]}, {"type": "ContactProbe"}]},
        {"name": "Water3", "position": [20, 0.5, 0], "components": [{"type": "BoxCollider", "size": [10, 1, 10]}, {"type": "ContactProbe"}]})";
    objects += box("Cargo0", {-20, 2, 0}, "", "Box");
    for (int i = 1; i <= 3; ++i)
        objects += box("Cargo" + std::to_string(i), {18.0f + 2 * static_cast<float>(i - 1), 2, 0}, "", "Box");
    load(objects);
    steps(100);
    long from = world().stepCount();
    steps(50);
    long to = world().stepCount();
    ASSERT_EQ(to - from, 50);
    for (auto [slab, boxes] : {std::pair{"/Water1", 1}, std::pair{"/Water3", 3}}) {
        SCOPED_TRACE(slab);
        for (auto [step, n] : probe(slab).perStep(from, to)) EXPECT_EQ(n, boxes) << "step " << step;
    }
    for (int i = 0; i <= 3; ++i) {
        ContactProbe& c = probe("/Cargo" + std::to_string(i));
        for (auto [step, n] : c.perStep(from, to)) EXPECT_EQ(n, 1) << "Cargo" << i << " step " << step;
        EXPECT_EQ(c.stayed.back().other, i == 0 ? "Water1" : "Water3");
    }
}

TEST_F(Physics, ReportsPairCollidersByObject) {
    // Two colliders on one object touch as one object; colliders on two children are two pairs.
    load(
        R"(, {"name": "Water", "position": [0, 0.5, 0], "components": [{"type": "BoxCollider", "size": [10, 1, 10]}, {"type": "ContactProbe"}]},
        {"name": "Double", "position": [-3, 2, 0], "components": [{"type": "RigidBody"}, {"type": "BoxCollider", "center": [-0.6, 0, 0]}, {"type": "BoxCollider", "center": [0.6, 0, 0]}]},
        {"name": "Pallet", "position": [3, 2, 0], "components": [{"type": "RigidBody"}], "children": [
          {"name": "Left", "position": [-0.6, 0, 0], "components": [{"type": "BoxCollider"}]},
          {"name": "Right", "position": [0.6, 0, 0], "components": [{"type": "BoxCollider"}]}]})");
    steps(100);
    long from = world().stepCount();
    steps(10);
    std::map<std::string, int> byOther;
    for (auto& r : probe("/Water").stayed)
        if (r.step > from) ++byOther[r.other];
    EXPECT_EQ(byOther, (std::map<std::string, int>{{"Double", 10}, {"Left", 10}, {"Right", 10}}));
}

TEST_F(Physics, HiddenBodiesLeaveTheWorldAndComeBackWhereTheirObjectIs) {
    load(box("Crate", {0, 5, 0}) +
         R"(, {"name": "Shelf", "position": [10, 2, 0], "components": [{"type": "BoxCollider", "size": [2, 1, 2]}]})" +
         box("OnShelf", {10, 3, 0}));
    steps(10);
    int before = world().collisionObjectCount();
    Object& crate = at("/Crate");
    crate.setActive(false);
    float hiddenAt = y("/Crate");
    steps(20);
    EXPECT_EQ(world().collisionObjectCount(), before - 1);
    EXPECT_FLOAT_EQ(y("/Crate"), hiddenAt) << "a hidden body does not fall";
    crate.setWorldPosition({3, 4, 0});
    crate.setActive(true);
    steps(1);
    EXPECT_EQ(world().collisionObjectCount(), before);
    EXPECT_NEAR(crate.worldPosition().x, 3.0f, 1e-4f);
    EXPECT_NEAR(y("/Crate"), 4.0f, 0.01f) << "it comes back at rest where its object stands";
    steps(150);
    EXPECT_NEAR(y("/Crate"), 0.5f, 0.02f);

    // Hiding what a body rests on lets it fall; no contact is reported with the hidden shelf.
    EXPECT_NEAR(y("/OnShelf"), 3.0f, 0.02f);
    at("/Shelf").setActive(false);
    long hidden = world().stepCount();
    steps(100);
    EXPECT_NEAR(y("/OnShelf"), 0.5f, 0.02f);
    for (auto& r : probe("/OnShelf").stayed)
        if (r.step > hidden) { EXPECT_NE(r.other, "Shelf"); }
}

TEST_F(Physics, DestroyingAndHidingFromInsideAReportIsSafe) {
    load(
        R"(, {"name": "Water", "position": [0, 0.5, 0], "components": [{"type": "BoxCollider", "size": [10, 1, 10]}, {"type": "ContactProbe"}, {"type": "ContactProbe"}]})" +
        box("A", {-2, 2, 0}) + box("B", {0, 2, 0}) + box("C", {2, 2, 0}));
    steps(60);
    Object& water = at("/Water");
    std::shared_ptr<Object> keep = water.shared_from_this();  // read after it is destroyed
    auto* first = water.components()[1].get();
    auto* second = static_cast<ContactProbe*>(water.components()[2].get());
    auto& p = *static_cast<ContactProbe*>(first);
    // The first report of the next step destroys the box it names and hides the next one.
    p.onStay = [&](ContactProbe& self, Object& other) {
        self.onStay = nullptr;
        self.engine().destroyObject(other);
        te.find("/B")->setActive(false);
        te.find("/C")->getComponent<ContactProbe>()->onStay = [](ContactProbe&, Object&) {
            throw lh::MissingReference("ContactProbe.target is empty");
        };
    };
    long step = world().stepCount() + 1;
    size_t secondBefore = second->stayed.size();
    steps(1);
    EXPECT_EQ(te.find("/A"), nullptr);
    EXPECT_FALSE(at("/B").activeInHierarchy());
    int afterInStep = 0;
    for (auto& r : p.stayed)
        if (r.step == step) ++afterInStep;
    EXPECT_EQ(afterInStep, 2) << "A's report, then C's; B's dropped";
    EXPECT_EQ(second->stayed.size(), secondBefore + 1) << "the second probe hears only C";
    steps(5);
    EXPECT_GE(te->log().lines().size(), 1u);
    bool logged = false;
    for (auto& l : te->log().lines())
        logged |=
            l.find("error: MissingReference: ContactProbe.target is empty (in onCollisionStay)") != std::string::npos;
    EXPECT_TRUE(logged);
    EXPECT_NEAR(y("/C"), 0.5f + 1.0f, 0.02f) << "the game goes on";

    // An object that destroys itself from its own report: its later components hear nothing.
    p.onStay = [](ContactProbe& self, Object&) { self.engine().destroyObject(self.object()); };
    size_t secondNow = second->stayed.size();
    steps(3);
    EXPECT_TRUE(water.isDestroyed());
    EXPECT_EQ(second->stayed.size(), secondNow);
}

TEST_F(Physics, KinematicBodiesFollowTheirObjectAndIgnoreGravity) {
    load(
        R"(, {"name": "Lift", "position": [0, 3, 0], "components": [{"type": "RigidBody", "kinematic": true}, {"type": "BoxCollider", "size": [4, 1, 4]}]})" +
        box("Crate", {0, 5, 0}));
    steps(100);
    EXPECT_FLOAT_EQ(y("/Lift"), 3.0f);
    EXPECT_NEAR(y("/Crate"), 4.0f, 0.02f);
    // Moved by code, the lift carries the crate up with it.
    for (int i = 0; i < 50; ++i) {
        at("/Lift").setWorldPosition({0, 3.0f + 0.02f * static_cast<float>(i + 1), 0});
        steps(1);
    }
    EXPECT_FLOAT_EQ(y("/Lift"), 4.0f);
    EXPECT_NEAR(y("/Crate"), 5.0f, 0.05f);

    // Switched at run time: a kinematic crate hangs where it is, a dynamic one falls again.
    auto* rb = at("/Crate").getComponent<lh::RigidBody>();
    at("/Lift").setActive(false);
    rb->setKinematic(true);
    EXPECT_TRUE(rb->isKinematic());
    steps(50);
    EXPECT_NEAR(y("/Crate"), 5.0f, 0.05f);
    rb->setKinematic(false);
    steps(150);
    EXPECT_NEAR(y("/Crate"), 0.5f, 0.02f);
}

TEST_F(Physics, BodyApi) {
    load(
        R"(, {"name": "Puck", "position": [0, 5, 0], "components": [{"type": "RigidBody", "useGravity": false, "linearDamping": 0}, {"type": "SphereCollider"}]},
        {"name": "Floater", "position": [0, 10, 0], "components": [{"type": "RigidBody", "useGravity": false}, {"type": "BoxCollider"}]})");
    auto* rb = at("/Puck").getComponent<lh::RigidBody>();
    rb->setVelocity({2, 0, 0});  // before the body exists: waits for it
    steps(50);
    EXPECT_NEAR(at("/Puck").worldPosition().x, 2.0f, 0.15f);
    rb->zeroVelocities();
    rb->addForce({0, 0, 50});  // one step of 50 N on 1 kg: 1 m/s
    steps(1);
    EXPECT_NEAR(rb->velocity().z, 1.0f, 0.01f);
    EXPECT_NEAR(y("/Floater"), 10.0f, 1e-4f);
}

TEST_F(Physics, TimeScaleZeroStopsTheSteps) {
    load(box("Crate", {0, 5, 0}));
    steps(10);
    float h = y("/Crate");
    long s = world().stepCount();
    te->time().setScale(0);
    steps(50);
    EXPECT_EQ(world().stepCount(), s);
    EXPECT_FLOAT_EQ(y("/Crate"), h);
    te->time().setScale(1);
    steps(10);
    EXPECT_LT(y("/Crate"), h);
}

// Terrain tiles 40 × 40 with four plateaus, so a swapped axis or a centred origin shows.
const char* const kTerrainData = R"({"G": {"size": [40, 10, 40], "resolution": 17}})";

void makePlateaus(lh::TerrainData& d) {
    int r = d.resolution;
    d.heights.assign(static_cast<size_t>(r * r), 0);
    for (int iz = 0; iz < r; ++iz)
        for (int ix = 0; ix < r; ++ix)
            d.heights[static_cast<size_t>(iz * r + ix)] = 0.1f + (ix >= r / 2 ? 0.2f : 0) + (iz >= r / 2 ? 0.4f : 0);
}

TEST_F(Physics, BoxesRestOnTerrainTilesAtTheirHeight) {
    std::string objects =
        R"(, {"name": "Tile", "position": [100, 2, 50], "components": [{"type": "Terrain", "data": "G"}]})";
    // Boxes over each plateau of the scene's tile and of a tile made at run time further along x.
    const Vec3 spots[] = {{8, 0, 8}, {32, 0, 8}, {8, 0, 32}, {32, 0, 32}};
    int n = 0;
    for (Vec3 base : {Vec3{100, 0, 50}, Vec3{140, 0, 50}})
        for (Vec3 s : spots) objects += box("B" + std::to_string(n++), {base.x + s.x, 12, base.z + s.z});
    load(objects, kTerrainData);
    lh::Scene& scene = te->scenes().active();
    auto data = sceneTerrainData(scene).at("G");
    makePlateaus(*data);
    lh::Terrain& extra = lh::createTerrainTile(scene, "Extra", data);
    extra.object().setWorldPosition({140, 2, 50});
    steps(200);
    EXPECT_EQ(world().heightfieldCount(), 2);
    n = 0;
    for (int tile = 0; tile < 2; ++tile)
        for (Vec3 s : spots) {
            std::string name = "/B" + std::to_string(n++);
            SCOPED_TRACE(name);
            EXPECT_NEAR(y(name), 2 + data->heightAt(s.x, s.z) + 0.5f, 0.03f);
        }

    // A tile moved by code takes its collider along: what stood on it falls, a new box lands.
    extra.object().setWorldPosition({140, 2, 150});
    at("/B4").setWorldPosition({148, 12, 158});
    steps(150);
    EXPECT_NEAR(y("/B4"), 2 + data->heightAt(8, 8) + 0.5f, 0.03f);
    EXPECT_LT(y("/B5"), 0.0f) << "nothing holds it up any more";

    // A hidden tile leaves the world; a tile reports contacts as the tile's object.
    EXPECT_EQ(probe("/B0").stayed.back().other, "Tile");
    at("/Tile").setActive(false);
    steps(1);
    EXPECT_EQ(world().heightfieldCount(), 1);
}

TEST_F(Physics, ColliderBoundsAndZeroVelocitiesForScenarios) {
    load(R"(, {"name": "Truck", "position": [5, 1, 0], "components": [{"type": "RigidBody"}], "children": [
          {"name": "Cab", "position": [0, 1, 2], "components": [{"type": "BoxCollider", "size": [2, 2, 2]}]},
          {"name": "Bed", "position": [0, 0.5, -1], "scale": [2, 1, 4], "components": [{"type": "BoxCollider"}]}]},
        {"name": "Marker", "position": [0, 0, 0]})");
    lh::ScenarioHooks& hooks = te->hooks();
    ASSERT_TRUE(hooks.colliderBounds && hooks.zeroVelocities);
    auto b = hooks.colliderBounds(at("/Truck"));
    ASSERT_TRUE(b);
    EXPECT_NEAR(b->min.x, 4, 1e-4f);
    EXPECT_NEAR(b->max.x, 6, 1e-4f);
    EXPECT_NEAR(b->min.y, 1, 1e-4f);
    EXPECT_NEAR(b->max.y, 3, 1e-4f);
    EXPECT_NEAR(b->min.z, -3, 1e-4f);
    EXPECT_NEAR(b->max.z, 3, 1e-4f);
    EXPECT_FALSE(hooks.colliderBounds(at("/Marker")));

    // Falling fast, then put somewhere by a scenario: it starts there at rest.
    steps(20);
    auto* rb = at("/Truck").getComponent<lh::RigidBody>();
    EXPECT_LT(rb->velocity().y, -1.0f);
    at("/Truck").setWorldPosition({0, 10, 0});
    hooks.zeroVelocities(at("/Truck"));
    EXPECT_EQ(lh::length(rb->velocity()), 0.0f);
    steps(1);
    EXPECT_NEAR(y("/Truck"), 10.0f, 0.01f);
}

}  // namespace
