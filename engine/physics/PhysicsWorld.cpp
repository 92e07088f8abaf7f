// SPDX-License-Identifier: MIT
// The physics world on Bullet. Sections: collision groups and parts; actors (one per body, or per
// object of static colliders); terrain tiles; the step (sync, simulate, write back); reports;
// scenario support.
//
// Components only register and unregister here; Bullet objects are built lazily in sync(), before
// the next step, so the order in which a hierarchy's components are enabled does not matter and
// nothing Bullet owns is freed while reports are being delivered.
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cstdint>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>
#include <btBulletDynamicsCommon.h>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/StructureVersion.h"
#include "engine/physics/BulletShapes.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/VehicleController.h"
#include "engine/scene/GroundPatch.h"
#include "engine/scene/Terrain.h"

namespace lh {

namespace {

// --- collision groups and parts ---

// Who meets whom: moving bodies meet everything; static and kinematic solids meet moving bodies
// and triggers that can move; static triggers need something that moves to report anything.
enum : int {
    kDynamicGroup = 1,
    kStaticGroup = 2,
    kKinematicGroup = 4,
    kStaticTriggerGroup = 64,
    kBodyTriggerGroup = 128,
    kAllGroups = -1,
};
constexpr int kDynamicMask = kAllGroups;
constexpr int kStaticMask = kDynamicGroup | kBodyTriggerGroup;
constexpr int kKinematicMask = kDynamicGroup | kStaticTriggerGroup | kBodyTriggerGroup;
constexpr int kStaticTriggerMask = kDynamicGroup | kKinematicGroup | kBodyTriggerGroup;
constexpr int kBodyTriggerMask = kAllGroups;

// Contact points within this distance count as touching: resting bodies hover within millimetres.
constexpr float kTouchDistance = 0.01f;
constexpr float kFriction = 0.6f;
constexpr float kMinMass = 0.001f;

btTransform poseOf(const Object& o) { return btTransform(toBt(o.worldRotation()), toBt(o.worldPosition())); }
bool live(const Object* o) { return o && !o->isDestroyed() && o->activeInHierarchy(); }

int depthOf(const Object& o) {
    int d = 0;
    for (Object* p = o.parent(); p; p = p->parent()) ++d;
    return d;
}

bool isWithin(const Object& o, const Object& root) {
    for (const Object* p = &o; p; p = p->parent())
        if (p == &root) return true;
    return false;
}

// A collider object as reports know it: `id` orders reports and pairs, and outlives address reuse.
struct ObjectKey {
    std::weak_ptr<Object> object;
    std::uint64_t id = 0;
};

struct Actor;

// One Bullet collision object and the collider objects it speaks for.
struct Part {
    Actor* actor = nullptr;  // none for terrain tiles
    std::unique_ptr<btCollisionObject> object;
    bool inWorld = false;
    bool trigger = false;
    bool fluid = false;                              // passed through, slows what is in it
    Surface surface = Surface::Default;              // what the part's (first) collider is made of
    bool compound = false;                           // contact indices name compound children, in `keys` order
    btTransform local = btTransform::getIdentity();  // from its actor's pose (standalone parts)
    std::vector<ObjectKey> keys;
    BuiltShape shape;  // standalone parts

    const ObjectKey& keyAt(int index) const {
        if (compound && index >= 0 && static_cast<size_t>(index) < keys.size()) return keys[static_cast<size_t>(index)];
        return keys.front();
    }
    btRigidBody* body() const { return btRigidBody::upcast(object.get()); }
};

// --- actors ---

// A RigidBody with its colliders, or the static colliders of one object without a body above it.
struct Actor {
    std::weak_ptr<Object> owner;
    Object* ownerRaw = nullptr;
    std::uint64_t seq = 0;
    int depth = 0;

    // What the built Bullet objects are made of. Cleared at once when a component goes, so a
    // pointer here is never stale.
    RigidBody* rb = nullptr;
    VehicleController* vc = nullptr;
    std::vector<Collider*> colliders;
    bool kinematic = false, dynamic = false;

    // What the scene wants now (filled by each topology pass).
    bool wanted = false;
    RigidBody* wantRb = nullptr;
    VehicleController* wantVc = nullptr;
    std::vector<Collider*> want;

    bool dirty = true;
    unsigned poseVersion = 0;
    std::unique_ptr<btCompoundShape> compound;
    std::vector<BuiltShape> children;
    std::unique_ptr<btCollisionShape> placeholder;  // a body without solid colliders
    Part main;
    std::vector<std::unique_ptr<Part>> extras;  // triggers and concave meshes
    std::unique_ptr<btVehicleRaycaster> raycaster;
    std::unique_ptr<btRaycastVehicle> vehicle;
    float waterDepth = 0;  // of the fluid it is in, above its wheels' bottom (vehicles)

    btRigidBody* body() const { return main.body(); }
};

// Wheel rays that skip the vehicle's own parts and anything that does not collide.
class VehicleRaycaster : public btVehicleRaycaster {
public:
    VehicleRaycaster(btDynamicsWorld& world, const Actor& self) : world_(world), self_(self) {}

    void* castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) override {
        struct Callback : btCollisionWorld::ClosestRayResultCallback {
            Callback(const btVector3& a, const btVector3& b, const Actor& s)
                : ClosestRayResultCallback(a, b), self(s) {}
            bool needsCollision(btBroadphaseProxy* proxy) const override {
                auto* co = static_cast<const btCollisionObject*>(proxy->m_clientObject);
                if (!co->hasContactResponse()) return false;
                auto* part = static_cast<const Part*>(co->getUserPointer());
                if (part && part->actor == &self) return false;
                return ClosestRayResultCallback::needsCollision(proxy);
            }
            const Actor& self;
        };
        Callback cb(from, to, self_);
        cb.m_collisionFilterGroup = kDynamicGroup;
        cb.m_collisionFilterMask = kAllGroups;
        world_.rayTest(from, to, cb);
        // Bullet casts the wheels' rays in wheel order once a step; the vehicle keeps no note of
        // what a wheel hit, so the surface is noted here.
        int slot = next++;
        if (slot >= 0 && slot < 4) ground[slot] = Surface::Default;
        if (slot >= 0 && slot < 4) water[slot] = waterOver(from, cb.hasHit() ? cb.m_hitPointWorld : to);
        if (!cb.hasHit()) return nullptr;
        if (auto* p = static_cast<const Part*>(cb.m_collisionObject->getUserPointer()); p && slot >= 0 && slot < 4)
            ground[slot] = p->surface;
        const btRigidBody* body = btRigidBody::upcast(cb.m_collisionObject);
        if (!body) return nullptr;
        result.m_hitPointInWorld = cb.m_hitPointWorld;
        result.m_hitNormalInWorld = cb.m_hitNormalWorld.normalized();
        result.m_distFraction = cb.m_closestHitFraction;
        return const_cast<btRigidBody*>(body);
    }

    int next = 0;  // the wheel whose ray comes next
    Surface ground[4] = {};
    float water[4] = {};  // metres of water standing over where each wheel's ray met the ground

private:
    // How deep the water is over `bottom`, along the ray down from `from` (0 when none is crossed):
    // a ford too shallow to reach the truck's body still wets its wheels. A ray that starts under
    // water crosses no surface; the body's own depth tells of water that deep.
    float waterOver(const btVector3& from, const btVector3& bottom) const {
        struct Callback : btCollisionWorld::ClosestRayResultCallback {
            using ClosestRayResultCallback::ClosestRayResultCallback;
            bool needsCollision(btBroadphaseProxy* proxy) const override {
                auto* part = static_cast<const Part*>(
                    static_cast<const btCollisionObject*>(proxy->m_clientObject)->getUserPointer());
                return part && part->fluid && ClosestRayResultCallback::needsCollision(proxy);
            }
        };
        Callback cb(from, bottom);
        cb.m_collisionFilterGroup = kDynamicGroup;
        cb.m_collisionFilterMask = kAllGroups;
        world_.rayTest(from, bottom, cb);
        return cb.hasHit() ? std::max(0.0f, static_cast<float>(cb.m_hitPointWorld.y() - bottom.y())) : 0.0f;
    }

    btDynamicsWorld& world_;
    const Actor& self_;
};

// Broadphase pairs: the group masks, and never two parts of the same actor.
struct PairFilter : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override {
        if (!(a->m_collisionFilterGroup & b->m_collisionFilterMask) ||
            !(b->m_collisionFilterGroup & a->m_collisionFilterMask))
            return false;
        auto* pa = static_cast<const Part*>(static_cast<btCollisionObject*>(a->m_clientObject)->getUserPointer());
        auto* pb = static_cast<const Part*>(static_cast<btCollisionObject*>(b->m_clientObject)->getUserPointer());
        return !(pa && pb && pa->actor && pa->actor == pb->actor);
    }
};

// --- terrain tiles and levels' own ground ---

// How far a terrain tile's ground is sunk where a level's own ground lies over it: out of reach
// of anything that drives or falls on that ground.
constexpr float kCutDepth = 60.0f;

struct Tile {
    const Terrain* terrain = nullptr;
    const GroundPatch* patch = nullptr;  // a level's own ground instead of a terrain tile
    std::weak_ptr<Object> owner;
    std::shared_ptr<TerrainData> data;       // keeps the heights Bullet reads in place alive
    std::shared_ptr<const GroundGrid> grid;  // a patch's heights, the same way
    std::vector<float> cut;                  // a tile's own copy of its heights, sunk under patches
    std::vector<GroundPatch::Area> cutBy;    // the patches' areas that copy was cut for
    const float* heights = nullptr;
    int resolution = 0;
    Vec3 size;
    float minHeight = 0, maxHeight = 1;
    std::unique_ptr<btHeightfieldTerrainShape> shape;
    Part part;
    unsigned poseVersion = 0;
    bool seen = false;
};

// The patches' areas that reach into a tile standing at `corner` with `size`.
std::vector<GroundPatch::Area> cutsOver(const std::vector<GroundPatch::Area>& cuts, Vec3 corner, Vec3 size) {
    std::vector<GroundPatch::Area> over;
    for (const GroundPatch::Area& a : cuts)
        if (a.maxX > corner.x && a.minX < corner.x + size.x && a.maxZ > corner.z && a.minZ < corner.z + size.z)
            over.push_back(a);
    return over;
}

struct Pair {
    ObjectKey a, b;  // a.id < b.id
};

// Bullet's contact and collision-algorithm pools are made whole when the world is, 4096 entries
// each by default (about 4 MiB, every page written). A driven level keeps a few dozen pairs
// overlapping at once; past the pool Bullet takes more from the heap, so a smaller pool only
// costs some allocation in a pile-up.
btDefaultCollisionConstructionInfo poolSizes() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = 512;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 512;
    return info;
}

}  // namespace

struct PhysicsWorld::Impl {
    explicit Impl(Engine& e) : engine(e) {
        dispatcher = std::make_unique<btCollisionDispatcher>(&config);
        world = std::make_unique<btDiscreteDynamicsWorld>(dispatcher.get(), &broadphase, &solver, &config);
        world->setGravity(btVector3(0, kGravity, 0));
        world->getPairCache()->setOverlapFilterCallback(&filter);
        // Static objects are re-bounded only when they are moved (teleports, tiles), not every step.
        world->setForceUpdateAllAabbs(false);
    }
    ~Impl() {
        for (auto& a : actors) teardown(*a);
        for (auto& t : tiles) removeTile(*t);
        for (auto& t : patches) removeTile(*t);
    }

    Engine& engine;
    btDefaultCollisionConfiguration config{poolSizes()};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    std::unique_ptr<btCollisionDispatcher> dispatcher;
    std::unique_ptr<btDiscreteDynamicsWorld> world;
    PairFilter filter;

    std::vector<Collider*> colliders;
    std::vector<RigidBody*> bodies;
    std::vector<VehicleController*> vehicles;
    bool topologyDirty = true;

    std::vector<std::unique_ptr<Actor>> actors;  // in creation order, which Bullet sees too
    std::unordered_map<const Object*, Actor*> actorOf;
    // The actors whose built shape holds a collider: a level switching off the other levels'
    // objects disables thousands of colliders at once, and each must not search every actor.
    std::unordered_map<const Collider*, std::vector<Actor*>> holders;
    std::vector<Actor*> writeBackOrder;  // moving bodies, parents before children
    // The actors whose object is a moving body's or lies under one: the only ones a write-back
    // moves. Made again when the actors or the scene's structure change.
    std::vector<Actor*> carried;
    std::vector<const Object*> movingOwners;  // sorted, while finding them
    bool carriedDirty = true;
    unsigned long carriedVersion = 0;
    std::uint64_t nextSeq = 0;

    std::unordered_map<const Object*, ObjectKey> keys;
    std::uint64_t nextKey = 0;

    std::vector<std::unique_ptr<Tile>> tiles;
    std::vector<std::unique_ptr<Tile>> patches;  // levels' own ground
    std::unordered_set<const Terrain*> reportedTerrain;
    const TypeInfo* terrainType = nullptr;
    const TypeInfo* patchType = nullptr;
    // The live terrain tiles and patches as last walked, and the structure version of that walk:
    // the scene is walked again only when something was shown, hidden, added or destroyed.
    std::vector<std::pair<const Terrain*, Object*>> liveTerrains;
    std::vector<std::pair<const GroundPatch*, Object*>> livePatches;
    unsigned long liveTerrainsVersion = 0;
    std::vector<GroundPatch::Area> cuts, newCuts;  // where live patches replace the terrain tiles
    bool cutsChanged = false;

    std::vector<Pair> contacts, overlaps, entries;
    struct Touching {
        std::uint64_t a, b;  // a < b
        const ObjectKey *ka, *kb;
    };
    std::vector<Touching> touchingContacts, touchingOverlaps;  // kept for their capacity
    std::vector<std::pair<std::uint64_t, std::uint64_t>> previousOverlaps, currentOverlaps;
    long steps = 0;

    // --- keys ---
    ObjectKey keyFor(Object& o) {
        auto it = keys.find(&o);
        if (it != keys.end() && it->second.object.lock().get() == &o) return it->second;
        ObjectKey k{o.weak_from_this(), ++nextKey};
        keys[&o] = k;
        return k;
    }

    // --- registration ---
    template <class T> static void erase(std::vector<T*>& v, T* x) {
        v.erase(std::remove(v.begin(), v.end(), x), v.end());
    }

    void removeCollider(Collider& c) {
        erase(colliders, &c);
        if (auto it = holders.find(&c); it != holders.end()) {
            for (Actor* a : it->second)
                for (auto*& p : a->colliders)
                    if (p == &c) {
                        p = nullptr;
                        a->dirty = true;
                    }
            holders.erase(it);
        }
        topologyDirty = true;
    }

    void setColliders(Actor& a, const std::vector<Collider*>& list) {
        forgetColliders(a);
        a.colliders = list;
        for (Collider* c : a.colliders)
            if (c) {
                auto& held = holders[c];
                if (std::find(held.begin(), held.end(), &a) == held.end()) held.push_back(&a);
            }
    }

    void forgetColliders(Actor& a) {
        for (Collider* c : a.colliders) {
            if (!c) continue;
            auto it = holders.find(c);
            if (it == holders.end()) continue;
            erase(it->second, &a);
            if (it->second.empty()) holders.erase(it);
        }
    }

    void removeBody(RigidBody& b) {
        erase(bodies, &b);
        b.body = nullptr;
        for (auto& a : actors)
            if (a->rb == &b) {
                a->rb = nullptr;
                a->dirty = true;
            }
        topologyDirty = true;
    }

    void removeVehicle(VehicleController& v) {
        erase(vehicles, &v);
        v.vehicle = nullptr;
        for (auto& a : actors)
            if (a->vc == &v) {
                a->vc = nullptr;
                a->dirty = true;
            }
        topologyDirty = true;
    }

    // --- actors ---
    Actor& actorFor(Object& o) {
        auto it = actorOf.find(&o);
        if (it != actorOf.end()) {
            if (it->second->owner.lock().get() == &o) return *it->second;
            destroyActor(it->second);  // its object is gone and another took its address
        }
        auto a = std::make_unique<Actor>();
        a->owner = o.weak_from_this();
        a->ownerRaw = &o;
        a->seq = ++nextSeq;
        Actor* raw = a.get();
        actors.push_back(std::move(a));
        carriedDirty = true;
        actorOf[&o] = raw;
        return *raw;
    }

    void destroyActor(Actor* a) {
        teardown(*a);
        forgetColliders(*a);
        auto it = actorOf.find(a->ownerRaw);
        if (it != actorOf.end() && it->second == a) actorOf.erase(it);
        actors.erase(std::find_if(actors.begin(), actors.end(), [&](auto& p) { return p.get() == a; }));
        carriedDirty = true;
    }

    void removePart(Part& p) {
        if (p.object && p.inWorld) world->removeCollisionObject(p.object.get());
        p.inWorld = false;
        p.object.reset();
    }

    void teardown(Actor& a) {
        if (a.vehicle) world->removeAction(a.vehicle.get());
        a.vehicle.reset();
        a.raycaster.reset();
        if (a.vc) a.vc->vehicle = nullptr;
        for (auto& p : a.extras) removePart(*p);
        a.extras.clear();
        removePart(a.main);
        if (a.rb) a.rb->body = nullptr;
        a.main.keys.clear();
        a.main.surface = Surface::Default;
        a.compound.reset();
        a.children.clear();
        a.placeholder.reset();
    }

    void addPart(Part& p, int group, int mask) {
        if (auto* b = p.body()) world->addRigidBody(b, group, mask);
        else world->addCollisionObject(p.object.get(), group, mask);
        p.inWorld = true;
    }

    std::unique_ptr<Part> standalonePart(Actor& a, Collider& c, BuiltShape s, const btTransform& rel,
                                         const btTransform& pose) {
        auto part = std::make_unique<Part>();
        part->actor = &a;
        part->trigger = c.isTrigger;
        part->surface = c.surface;
        part->fluid = !c.isTrigger && surfaceRecord(c.surface).fluid;
        part->local = rel;
        part->keys.push_back(keyFor(c.object()));
        part->shape = std::move(s);
        bool moves = a.rb != nullptr;
        if (part->trigger) {
            part->object = std::make_unique<btCollisionObject>();
            part->object->setCollisionShape(part->shape.shape.get());
            part->object->setCollisionFlags(
                btCollisionObject::CF_NO_CONTACT_RESPONSE |
                (moves ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT));
        } else {
            btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, part->shape.shape.get());
            info.m_friction = surfaceRecord(c.surface).bodyFriction;
            part->object = std::make_unique<btRigidBody>(info);
            // A fluid is met but not stood on: the solver leaves it out, the reports keep it.
            if (part->fluid)
                part->object->setCollisionFlags(part->object->getCollisionFlags() |
                                                btCollisionObject::CF_NO_CONTACT_RESPONSE);
            if (moves)
                part->object->setCollisionFlags(
                    (part->object->getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
                    btCollisionObject::CF_KINEMATIC_OBJECT);
        }
        part->object->setWorldTransform(pose * rel);
        part->object->setInterpolationWorldTransform(pose * rel);
        part->object->setUserPointer(part.get());
        part->object->forceActivationState(moves ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
        if (part->trigger)
            addPart(*part, moves ? kBodyTriggerGroup : kStaticTriggerGroup,
                    moves ? kBodyTriggerMask : kStaticTriggerMask);
        else addPart(*part, moves ? kKinematicGroup : kStaticGroup, moves ? kKinematicMask : kStaticMask);
        return part;
    }

    void build(Actor& a) {
        btVector3 keepLinear(0, 0, 0), keepAngular(0, 0, 0);
        bool keep = a.dynamic && a.body() && a.wantRb && a.wantRb == a.rb && !a.wantRb->kinematic;
        if (keep) {
            keepLinear = a.body()->getLinearVelocity();
            keepAngular = a.body()->getAngularVelocity();
        }
        teardown(a);
        a.rb = a.wantRb;
        a.vc = a.wantVc;
        setColliders(a, a.want);
        a.dirty = false;
        Object& o = *a.ownerRaw;
        a.depth = depthOf(o);
        a.kinematic = a.rb && a.rb->kinematic;
        a.dynamic = a.rb && !a.rb->kinematic;
        if (a.rb) a.rb->kinematicChanged = false;

        btTransform pose = poseOf(o), inverse = pose.inverse();
        a.compound = std::make_unique<btCompoundShape>(true, static_cast<int>(a.colliders.size()));
        a.main.actor = &a;
        a.main.compound = true;
        for (Collider* c : a.colliders) {
            Object& co = c->object();
            BuiltShape s = c->buildShape(absScale(co.worldScale()), !a.dynamic);
            if (!s.shape) continue;
            btTransform rel = inverse * poseOf(co) * s.offset;
            bool fluid = !c->isTrigger && !a.dynamic && surfaceRecord(c->surface).fluid;
            if (c->isTrigger || s.concave || fluid) {
                a.extras.push_back(standalonePart(a, *c, std::move(s), rel, pose));
            } else {
                if (a.main.keys.empty()) a.main.surface = c->surface;
                a.compound->addChildShape(rel, s.shape.get());
                a.main.keys.push_back(keyFor(co));
                a.children.push_back(std::move(s));
            }
        }
        bool solid = a.compound->getNumChildShapes() > 0;
        if (!solid && !a.rb) return;  // static triggers or meshes only: no main body
        btCollisionShape* shape = a.compound.get();
        if (!solid) {
            a.placeholder = std::make_unique<btSphereShape>(0.25f);
            shape = a.placeholder.get();
        }
        float mass = a.dynamic ? std::max(a.rb->mass, kMinMass) : 0.0f;
        btVector3 inertia(0, 0, 0);
        if (a.dynamic) shape->calculateLocalInertia(mass, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
        info.m_startWorldTransform = pose;
        info.m_friction = solid ? surfaceRecord(a.main.surface).bodyFriction : kFriction;
        if (a.rb) {
            info.m_linearDamping = std::clamp(a.rb->linearDamping, 0.0f, 1.0f);
            info.m_angularDamping = std::clamp(a.rb->angularDamping, 0.0f, 1.0f);
        }
        a.main.object = std::make_unique<btRigidBody>(info);
        btRigidBody* body = a.body();
        body->setUserPointer(&a.main);
        int group = kStaticGroup, mask = kStaticMask;
        if (a.dynamic) {
            group = kDynamicGroup;
            mask = kDynamicMask;
            // Moving bodies never sleep: a cargo box at rest on a failure object keeps reporting.
            body->forceActivationState(DISABLE_DEACTIVATION);
            if (!a.rb->useGravity) body->setFlags(body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
        } else if (a.kinematic) {
            group = kKinematicGroup;
            mask = kKinematicMask;
            body->setCollisionFlags((body->getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
                                    btCollisionObject::CF_KINEMATIC_OBJECT);
            body->forceActivationState(DISABLE_DEACTIVATION);
        }
        if (!solid) {
            body->setCollisionFlags(body->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
            group = mask = 0;
        }
        addPart(a.main, group, mask);
        if (a.dynamic) {
            RigidBody& rb = *a.rb;
            body->setLinearVelocity(keep ? keepLinear : toBt(rb.pendingVelocity));
            body->setAngularVelocity(keep ? keepAngular : toBt(rb.pendingAngularVelocity));
            body->applyCentralForce(toBt(rb.pendingForce));
            rb.pendingVelocity = rb.pendingAngularVelocity = rb.pendingForce = {};
        }
        if (a.rb) a.rb->body = body;
        if (a.vc && a.dynamic) buildVehicle(a, mass);
    }

    void buildVehicle(Actor& a, float mass) {
        VehicleController& v = *a.vc;
        btRaycastVehicle::btVehicleTuning tuning;
        tuning.m_suspensionStiffness = v.suspensionStiffness;
        tuning.m_suspensionCompression = v.suspensionDamping;
        tuning.m_suspensionDamping = v.suspensionDamping;
        tuning.m_frictionSlip = v.friction;
        tuning.m_maxSuspensionTravelCm = std::max(1.0f, v.suspensionRest * 100);
        // The springs must be able to hold the body up with room to spare on landings.
        tuning.m_maxSuspensionForce = std::max(6000.0f, mass * -kGravity * 4);
        a.raycaster = std::make_unique<VehicleRaycaster>(*world, a);
        a.vehicle = std::make_unique<btRaycastVehicle>(tuning, a.body(), a.raycaster.get());
        a.vehicle->setCoordinateSystem(0, 1, 2);
        for (int i = 0; i < 4; ++i) {
            bool front = i < 2;
            float x = (i % 2 == 0 ? -0.5f : 0.5f) * v.trackWidth;
            float z = (front ? 0.5f : -0.5f) * v.wheelBase;
            btWheelInfo& w = a.vehicle->addWheel(btVector3(x, v.wheelHeight, z), btVector3(0, -1, 0),
                                                 btVector3(-1, 0, 0), v.suspensionRest, v.wheelRadius, tuning, front);
            w.m_rollInfluence = std::clamp(v.rollInfluence, 0.0f, 1.0f);
            // Bullet fills a wheel's contact state only in its first update, but the controls read
            // the wheels' loads before it: left as Bullet leaves them they are whatever the memory
            // held, and the first step (and every step after it) differs from run to run.
            w.m_wheelsSuspensionForce = 0;
            w.m_skidInfo = 1;
            w.m_suspensionRelativeVelocity = 0;
            w.m_clippedInvContactDotSuspension = 1;
            w.m_raycastInfo.m_contactNormalWS.setZero();
            w.m_raycastInfo.m_contactPointWS.setZero();
            w.m_raycastInfo.m_suspensionLength = v.suspensionRest;
            w.m_raycastInfo.m_isInContact = false;
            w.m_raycastInfo.m_groundObject = nullptr;
        }
        world->addAction(a.vehicle.get());
        v.vehicle = a.vehicle.get();
    }

    // Assigns every enabled collider to the nearest body on or above it (or to its own object,
    // static) and rebuilds the actors whose make-up changed.
    void updateTopology() {
        if (!topologyDirty) return;
        topologyDirty = false;
        for (auto& a : actors) {
            a->wanted = false;
            a->wantRb = nullptr;
            a->wantVc = nullptr;
            a->want.clear();
        }
        std::unordered_map<const Object*, RigidBody*> bodyOn;
        for (RigidBody* rb : bodies)
            if (live(&rb->object())) bodyOn.emplace(&rb->object(), rb);
        for (RigidBody* rb : bodies) {
            if (!live(&rb->object()) || bodyOn[&rb->object()] != rb) continue;
            Actor& a = actorFor(rb->object());
            a.wanted = true;
            a.wantRb = rb;
        }
        for (Collider* c : colliders) {
            Object* owner = &c->object();
            if (!live(owner)) continue;
            for (Object* p = owner; p; p = p->parent())
                if (bodyOn.count(p)) {
                    owner = p;
                    break;
                }
            Actor& a = actorFor(*owner);
            a.wanted = true;
            a.want.push_back(c);
        }
        for (VehicleController* v : vehicles) {
            auto it = actorOf.find(&v->object());
            if (it != actorOf.end() && it->second->wantRb && live(&v->object())) {
                it->second->wantVc = v;
            } else if (!v->reportedMissingBody && live(&v->object())) {
                v->reportedMissingBody = true;
                engine.log().error("VehicleController on " + v->object().path() +
                                   ": needs a RigidBody on the same object");
            }
        }
        std::vector<Actor*> gone;
        for (auto& a : actors) {
            if (!a->wanted) {
                gone.push_back(a.get());
                continue;
            }
            bool kinematicNow = a->wantRb && a->wantRb->kinematic;
            if (a->dirty || a->want != a->colliders || a->wantRb != a->rb || a->wantVc != a->vc ||
                (a->rb && (a->rb->kinematicChanged || kinematicNow != a->kinematic)))
                build(*a);
        }
        for (Actor* a : gone) destroyActor(a);
        writeBackOrder.clear();
        for (auto& a : actors)
            if (a->dynamic && a->body()) writeBackOrder.push_back(a.get());
        std::stable_sort(writeBackOrder.begin(), writeBackOrder.end(),
                         [](Actor* x, Actor* y) { return x->depth < y->depth; });
        carriedDirty = true;
        for (auto it = keys.begin(); it != keys.end();)
            it = it->second.object.expired() ? keys.erase(it) : std::next(it);
    }

    // --- terrain tiles ---
    void removeTile(Tile& t) { removePart(t.part); }

    void placeTile(Tile& t, const Object& o) {
        Vec3 c = o.worldPosition();
        btTransform x = btTransform::getIdentity();
        // Bullet centres a heightfield on its bounds; the tile's position is its least-x, least-z corner.
        x.setOrigin(
            btVector3(c.x + t.size.x / 2, c.y + (t.minHeight + t.maxHeight) / 2 * t.size.y, c.z + t.size.z / 2));
        btCollisionObject* co = t.part.object.get();
        co->setWorldTransform(x);
        co->setInterpolationWorldTransform(x);
        world->updateSingleAabb(co);
        t.poseVersion = o.poseVersion();
    }

    void addTile(const Terrain& terrain, Object& o) {
        const std::shared_ptr<TerrainData>& d = terrain.data;
        int res = d ? d->resolution : 0;
        if (!d || res < 2 || d->heights.size() < static_cast<size_t>(res) * static_cast<size_t>(res) ||
            d->size.x <= 0 || d->size.z <= 0) {
            if (reportedTerrain.insert(&terrain).second)
                engine.log().error("Terrain on " + o.path() +
                                   ": data: " + (d ? "needs at least 2 x 2 heights and a size" : "is empty") +
                                   "; the tile has no collider");
            return;
        }
        auto t = std::make_unique<Tile>();
        t->terrain = &terrain;
        t->owner = o.weak_from_this();
        t->data = d;
        t->heights = d->heights.data();
        t->resolution = res;
        t->size = d->size;
        auto [lo, hi] = std::minmax_element(d->heights.begin(), d->heights.begin() + static_cast<long>(res) * res);
        t->minHeight = std::min(0.0f, *lo);
        t->maxHeight = std::max(1.0f, *hi);
        const Vec3 corner = o.worldPosition();
        t->cutBy = cutsOver(cuts, corner, d->size);
        if (!t->cutBy.empty()) {
            // Under a level's own ground the tile's samples sink out of reach; the samples on the
            // patch's edge stay, so the two grounds meet there. The tile keeps a copy of its own.
            const float sunk = t->minHeight - kCutDepth / std::max(d->size.y, 0.01f);
            t->cut.assign(d->heights.begin(), d->heights.begin() + static_cast<long>(res) * res);
            const float step = static_cast<float>(res - 1);
            for (int z = 0; z < res; ++z)
                for (int x = 0; x < res; ++x) {
                    const float wx = corner.x + static_cast<float>(x) * d->size.x / step;
                    const float wz = corner.z + static_cast<float>(z) * d->size.z / step;
                    for (const GroundPatch::Area& a : t->cutBy)
                        if (a.contains(wx, wz, 0.01f)) t->cut[static_cast<size_t>(z) * res + x] = sunk;
                }
            t->heights = t->cut.data();
            t->minHeight = sunk;
        }
        // Bullet reads the heights in place: the tile keeps the shared data (or its copy) alive.
        t->shape = std::make_unique<btHeightfieldTerrainShape>(res, res, t->heights, 1.0f, t->minHeight, t->maxHeight,
                                                               1, PHY_FLOAT, false);
        float step = static_cast<float>(res - 1);
        t->shape->setLocalScaling(btVector3(d->size.x / step, d->size.y, d->size.z / step));
        btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, t->shape.get());
        info.m_friction = kFriction;
        t->part.object = std::make_unique<btRigidBody>(info);
        t->part.keys.push_back(keyFor(o));
        t->part.surface = Surface::Grass;
        t->part.object->setUserPointer(&t->part);
        t->part.object->forceActivationState(ISLAND_SLEEPING);
        addPart(t->part, kStaticGroup, kStaticMask);
        placeTile(*t, o);
        tiles.push_back(std::move(t));
    }

    void visitTerrains(const std::vector<std::shared_ptr<Object>>& list) {
        for (auto& o : list) {
            if (!live(o.get())) continue;
            for (auto& c : o->components()) {
                if (!c->enabled()) continue;
                if (c->typeInfo() == terrainType)
                    liveTerrains.emplace_back(static_cast<const Terrain*>(c.get()), o.get());
                else if (patchType && c->typeInfo() == patchType)
                    livePatches.emplace_back(static_cast<const GroundPatch*>(c.get()), o.get());
            }
            visitTerrains(o->children());
        }
    }

    void updateTile(const Terrain& terrain, Object& o) {
        auto it = std::find_if(tiles.begin(), tiles.end(), [&](auto& t) { return t->terrain == &terrain; });
        if (it != tiles.end()) {
            Tile& t = **it;
            const TerrainData* d = terrain.data.get();
            // A tile cut under a patch reads its own copy, not the shared heights.
            bool same = t.owner.lock().get() == &o && t.data.get() == d && d &&
                        (!t.cut.empty() || d->heights.data() == t.heights) && d->resolution == t.resolution &&
                        d->size == t.size;
            if (same && (o.poseVersion() != t.poseVersion || cutsChanged))
                same = cutsOver(cuts, o.worldPosition(), t.size) == t.cutBy;  // else cut again
            if (same) {
                if (t.seen) return;
                t.seen = true;
                if (o.poseVersion() != t.poseVersion) placeTile(t, o);
                return;
            }
            removeTile(t);
            tiles.erase(it);
        }
        addTile(terrain, o);
        if (!tiles.empty() && tiles.back()->terrain == &terrain) tiles.back()->seen = true;
    }

    void updateTerrain() {
        if (!terrainType) terrainType = engine.registry().find(std::type_index(typeid(Terrain)));
        if (!patchType) patchType = engine.registry().find(std::type_index(typeid(GroundPatch)));
        if (!terrainType) return;
        for (auto& t : tiles) t->seen = false;
        for (auto& t : patches) t->seen = false;
        if (liveTerrainsVersion != structureVersion()) {
            liveTerrains.clear();
            livePatches.clear();
            visitTerrains(engine.scenes().active().roots());
            visitTerrains(engine.scenes().persistent().roots());
            liveTerrainsVersion = structureVersion();
        }
        // Levels' own ground first: where it lies, the tiles under it give way.
        newCuts.clear();
        for (auto& [patch, object] : livePatches) {
            updatePatch(*patch, *object);
            if (patch->cutsTerrain && patch->grid()) newCuts.push_back(patch->area());
        }
        cutsChanged = newCuts != cuts;
        if (cutsChanged) cuts = newCuts;
        // Each tile is still checked every step: its data or its place may have changed.
        for (auto& [terrain, object] : liveTerrains) updateTile(*terrain, *object);
        cutsChanged = false;
        for (auto* list : {&tiles, &patches})
            for (auto it = list->begin(); it != list->end();) {
                if ((*it)->seen) {
                    ++it;
                    continue;
                }
                removeTile(**it);
                it = list->erase(it);
            }
    }

    void placePatch(Tile& t, const Object& o) {
        const Vec3 c = o.worldPosition();
        btTransform x = btTransform::getIdentity();
        x.setOrigin(btVector3(c.x + t.size.x / 2, c.y + (t.minHeight + t.maxHeight) / 2, c.z + t.size.z / 2));
        btCollisionObject* co = t.part.object.get();
        co->setWorldTransform(x);
        co->setInterpolationWorldTransform(x);
        world->updateSingleAabb(co);
        t.poseVersion = o.poseVersion();
    }

    void updatePatch(const GroundPatch& patch, Object& o) {
        auto it = std::find_if(patches.begin(), patches.end(), [&](auto& t) { return t->patch == &patch; });
        if (it != patches.end()) {
            Tile& t = **it;
            if (t.owner.lock().get() == &o && t.grid == patch.grid() && t.size == patch.size) {
                t.seen = true;
                if (o.poseVersion() != t.poseVersion) placePatch(t, o);
                return;
            }
            removeTile(t);
            patches.erase(it);
        }
        const std::shared_ptr<const GroundGrid> grid = patch.grid();  // says what is wrong, once
        if (!grid) return;
        auto t = std::make_unique<Tile>();
        t->patch = &patch;
        t->owner = o.weak_from_this();
        t->grid = grid;
        t->heights = grid->heights.data();
        t->size = patch.size;
        t->minHeight = grid->lowest;
        t->maxHeight = std::max(grid->highest, grid->lowest + 0.01f);
        t->shape = std::make_unique<btHeightfieldTerrainShape>(grid->columns, grid->rows, t->heights, 1.0f,
                                                               t->minHeight, t->maxHeight, 1, PHY_FLOAT, false);
        t->shape->setLocalScaling(btVector3(patch.size.x / static_cast<float>(grid->columns - 1), 1.0f,
                                            patch.size.z / static_cast<float>(grid->rows - 1)));
        btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, t->shape.get());
        info.m_friction = surfaceRecord(patch.surface).bodyFriction;
        t->part.object = std::make_unique<btRigidBody>(info);
        t->part.keys.push_back(keyFor(o));
        t->part.surface = patch.surface;
        t->part.object->setUserPointer(&t->part);
        t->part.object->forceActivationState(ISLAND_SLEEPING);
        addPart(t->part, kStaticGroup, kStaticMask);
        placePatch(*t, o);
        t->seen = true;
        patches.push_back(std::move(t));
    }

    // --- the step ---
    static void placePart(Part& p, const btTransform& pose, bool teleport) {
        btTransform x = pose * p.local;
        p.object->setWorldTransform(x);
        if (teleport) p.object->setInterpolationWorldTransform(x);
    }

    void syncPoses() {
        for (auto& ap : actors) {
            Actor& a = *ap;
            const Object& o = *a.ownerRaw;
            bool moved = o.poseVersion() != a.poseVersion;
            if (a.dynamic) {
                if (moved) {
                    const btTransform pose = poseOf(o);
                    btRigidBody* b = a.body();
                    b->setWorldTransform(pose);
                    b->setInterpolationWorldTransform(pose);
                    b->activate(true);
                }
                for (auto& p : a.extras) placePart(*p, a.body()->getWorldTransform(), moved);
            } else if (a.kinematic) {
                // Kinematic bodies follow their object every step; Bullet turns the motion into the
                // velocity with which they push what they meet.
                const btTransform pose = poseOf(o);
                if (a.body()) a.body()->setWorldTransform(pose);
                for (auto& p : a.extras) placePart(*p, pose, false);
            } else if (moved) {
                // A static collider's pose is only worked out when its object was moved.
                const btTransform pose = poseOf(o);
                if (a.main.object) {
                    placePart(a.main, pose, true);
                    world->updateSingleAabb(a.main.object.get());
                }
                for (auto& p : a.extras) {
                    placePart(*p, pose, true);
                    world->updateSingleAabb(p->object.get());
                }
            }
            a.poseVersion = o.poseVersion();
        }
    }

    // Moving bodies never sleep (see build), so nothing needs waking when the world changes.
    void sync() {
        updateTopology();
        updateTerrain();
        syncPoses();
    }

    void writeBack() {
        for (Actor* a : writeBackOrder) {
            const btTransform& x = a->body()->getWorldTransform();
            a->ownerRaw->setWorldPoseFromPhysics(fromBt(x.getOrigin()), fromBt(x.getRotation()));
        }
        // Writing a parent back moves its children too; that is not a teleport of theirs.
        if (carriedDirty || carriedVersion != structureVersion()) findCarried();
        for (Actor* a : carried) a->poseVersion = a->ownerRaw->poseVersion();
    }

    void findCarried() {
        movingOwners.clear();
        for (const Actor* a : writeBackOrder) movingOwners.push_back(a->ownerRaw);
        std::sort(movingOwners.begin(), movingOwners.end());
        carried.clear();
        for (auto& a : actors)
            for (const Object* o = a->ownerRaw; o; o = o->parent())
                if (std::binary_search(movingOwners.begin(), movingOwners.end(), o)) {
                    carried.push_back(a.get());
                    break;
                }
        carriedDirty = false;
        carriedVersion = structureVersion();
    }

    // --- fluids ---
    // Bodies inside a fluid part (from the last step's contacts) lose velocity in proportion to
    // how deep they are in; a vehicle learns how deep the water stands above its wheels' bottom.
    void applyFluids(float dt) {
        for (auto& a : actors) a->waterDepth = 0;
        int n = dispatcher->getNumManifolds();
        for (int i = 0; i < n; ++i) {
            const btPersistentManifold* m = dispatcher->getManifoldByIndexInternal(i);
            if (m->getNumContacts() == 0) continue;
            auto* p0 = static_cast<const Part*>(m->getBody0()->getUserPointer());
            auto* p1 = static_cast<const Part*>(m->getBody1()->getUserPointer());
            if (!p0 || !p1 || p0->fluid == p1->fluid) continue;
            const Part& fluid = p0->fluid ? *p0 : *p1;
            const Part& other = p0->fluid ? *p1 : *p0;
            Actor* a = other.actor;
            if (!a || !a->dynamic || !a->body() || &other != &a->main) continue;
            btVector3 flo, fhi, blo, bhi;
            fluid.object->getCollisionShape()->getAabb(fluid.object->getWorldTransform(), flo, fhi);
            a->body()->getAabb(blo, bhi);
            float height = std::max(0.05f, static_cast<float>(bhi.y() - blo.y()));
            float inside = std::clamp(static_cast<float>(fhi.y() - blo.y()) / height, 0.0f, 1.0f);
            float drag = surfaceRecord(fluid.surface).fluidDrag * inside;
            btRigidBody* b = a->body();
            float keep = std::max(0.0f, 1.0f - drag * dt);
            b->setLinearVelocity(b->getLinearVelocity() * keep);
            b->setAngularVelocity(b->getAngularVelocity() * keep);
            if (a->vehicle) {
                float bottom = BT_LARGE_FLOAT;
                for (int w = 0; w < a->vehicle->getNumWheels(); ++w) {
                    const btWheelInfo& wi = a->vehicle->getWheelInfo(w);
                    bottom =
                        std::min(bottom, static_cast<float>(wi.m_worldTransform.getOrigin().y() - wi.m_wheelsRadius));
                }
                if (bottom < BT_LARGE_FLOAT)
                    a->waterDepth = std::max(a->waterDepth, static_cast<float>(fhi.y()) - bottom);
            }
        }
    }

    void step(float dt) {
        sync();
        applyFluids(dt);
        for (auto& a : actors)
            if (a->vc && a->vehicle) {
                auto& rays = static_cast<VehicleRaycaster&>(*a->raycaster);
                a->vc->applyControls(dt, rays.ground, a->waterDepth);
                rays.next = 0;
            }
        world->stepSimulation(dt, 0);
        for (auto& a : actors)
            if (a->vc && a->vehicle) a->vc->noteWheels(static_cast<VehicleRaycaster&>(*a->raycaster).water);
        ++steps;
        writeBack();
        collectReports();
        deliverReports();
    }

    // --- reports ---
    void collectReports() {
        // Touching points are gathered as ids and key addresses (many points per pair, several
        // pairs per manifold), sorted and made unique; only the pairs left copy their keys.
        touchingContacts.clear();
        touchingOverlaps.clear();
        int n = dispatcher->getNumManifolds();
        for (int i = 0; i < n; ++i) {
            const btPersistentManifold* m = dispatcher->getManifoldByIndexInternal(i);
            auto* p0 = static_cast<const Part*>(m->getBody0()->getUserPointer());
            auto* p1 = static_cast<const Part*>(m->getBody1()->getUserPointer());
            if (!p0 || !p1 || p0->keys.empty() || p1->keys.empty()) continue;
            std::vector<Touching>& out = p0->trigger || p1->trigger ? touchingOverlaps : touchingContacts;
            for (int j = 0; j < m->getNumContacts(); ++j) {
                const btManifoldPoint& pt = m->getContactPoint(j);
                if (pt.getDistance() > kTouchDistance) continue;
                const ObjectKey& k0 = p0->keyAt(pt.m_index0);
                const ObjectKey& k1 = p1->keyAt(pt.m_index1);
                if (k0.id == k1.id) continue;
                out.push_back(k0.id < k1.id ? Touching{k0.id, k1.id, &k0, &k1} : Touching{k1.id, k0.id, &k1, &k0});
            }
        }
        auto pairsOf = [](std::vector<Touching>& touching, std::vector<Pair>& pairs) {
            std::sort(touching.begin(), touching.end(),
                      [](const Touching& x, const Touching& y) { return x.a != y.a ? x.a < y.a : x.b < y.b; });
            pairs.clear();
            for (size_t i = 0; i < touching.size(); ++i)
                if (i == 0 || touching[i].a != touching[i - 1].a || touching[i].b != touching[i - 1].b)
                    pairs.push_back(Pair{*touching[i].ka, *touching[i].kb});
        };
        pairsOf(touchingContacts, contacts);
        pairsOf(touchingOverlaps, overlaps);
        entries.clear();
        currentOverlaps.clear();
        for (const Pair& p : overlaps) {
            std::pair<std::uint64_t, std::uint64_t> ids{p.a.id, p.b.id};
            currentOverlaps.push_back(ids);
            if (!std::binary_search(previousOverlaps.begin(), previousOverlaps.end(), ids)) entries.push_back(p);
        }
        std::swap(previousOverlaps, currentOverlaps);
    }

    // Calls `report` on every enabled component of `self` with `other`, as long as both stay live.
    template <class F> void deliver(const ObjectKey& self, const ObjectKey& other, const char* operation, F report) {
        std::shared_ptr<Object> s = self.object.lock(), o = other.object.lock();
        if (!s || !o) return;
        for (size_t i = 0; i < s->components().size(); ++i) {
            if (!live(s.get()) || !live(o.get())) return;
            Component* c = s->components()[i].get();
            if (!c->isActiveAndEnabled()) continue;
            engine.guard(c, operation, [&] { report(*c, *o); });
        }
    }

    void deliverReports() {
        auto enter = [](Component& c, Object& other) { c.onTriggerEnter(other); };
        auto stay = [](Component& c, Object& other) { c.onCollisionStay(other); };
        for (const Pair& p : entries) {
            deliver(p.a, p.b, "onTriggerEnter", enter);
            deliver(p.b, p.a, "onTriggerEnter", enter);
        }
        for (const Pair& p : contacts) {
            deliver(p.a, p.b, "onCollisionStay", stay);
            deliver(p.b, p.a, "onCollisionStay", stay);
        }
    }

    // --- scenario support ---
    std::optional<ScenarioHooks::Bounds> bounds(Object& root) {
        btVector3 lo(BT_LARGE_FLOAT, BT_LARGE_FLOAT, BT_LARGE_FLOAT),
            hi(-BT_LARGE_FLOAT, -BT_LARGE_FLOAT, -BT_LARGE_FLOAT);
        bool any = false;
        auto add = [&](const btVector3& a, const btVector3& b) {
            lo.setMin(a);
            hi.setMax(b);
            any = true;
        };
        std::vector<Collider*> cs;
        root.getComponentsInChildren(cs);
        for (Collider* c : cs) {
            Object& co = c->object();
            if (!c->enabled() || !live(&co)) continue;
            BuiltShape s = c->buildShape(absScale(co.worldScale()), true);
            if (!s.shape) continue;
            btVector3 a, b;
            s.shape->getAabb(poseOf(co) * s.offset, a, b);
            add(a, b);
        }
        std::vector<Terrain*> ts;
        root.getComponentsInChildren(ts);
        for (Terrain* t : ts) {
            if (!t->enabled() || !live(&t->object()) || !t->data) continue;
            Vec3 c = t->object().worldPosition();
            auto& h = t->data->heights;
            float mn = h.empty() ? 0 : *std::min_element(h.begin(), h.end());
            float mx = h.empty() ? 0 : *std::max_element(h.begin(), h.end());
            add(btVector3(c.x, c.y + mn * t->data->size.y, c.z),
                btVector3(c.x + t->data->size.x, c.y + mx * t->data->size.y, c.z + t->data->size.z));
        }
        std::vector<GroundPatch*> ps;
        root.getComponentsInChildren(ps);
        for (GroundPatch* p : ps) {
            if (!p->enabled() || !live(&p->object())) continue;
            const auto g = p->grid();
            if (!g) continue;
            Vec3 c = p->object().worldPosition();
            add(btVector3(c.x, c.y + g->lowest, c.z), btVector3(c.x + p->size.x, c.y + g->highest, c.z + p->size.z));
        }
        if (!any) return std::nullopt;
        return ScenarioHooks::Bounds{fromBt(lo), fromBt(hi)};
    }

    void stop(Object& root) {
        sync();
        for (auto& a : actors) {
            if (!isWithin(*a->ownerRaw, root)) continue;
            if (a->rb) a->rb->pendingVelocity = a->rb->pendingAngularVelocity = a->rb->pendingForce = {};
            btRigidBody* b = a->body();
            if (!b) continue;
            b->setLinearVelocity(btVector3(0, 0, 0));
            b->setAngularVelocity(btVector3(0, 0, 0));
            b->clearForces();
            // A placed kinematic body has not travelled there: no push from the jump.
            b->setInterpolationWorldTransform(b->getWorldTransform());
            if (a->vehicle) a->vehicle->resetSuspension();
        }
    }
};

PhysicsWorld::PhysicsWorld(Engine& engine) : impl_(std::make_unique<Impl>(engine)) {}
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::fixedStep(float dt) {
    if (impl_->engine.time().scale() <= 0 || dt <= 0) return;
    impl_->step(dt);
}

void PhysicsWorld::afterUpdate() {
    for (VehicleController* v : impl_->vehicles) v->afterStep();
}

void PhysicsWorld::sceneLoaded(Scene&) { impl_->sync(); }

void PhysicsWorld::relaunch() {
    impl_->sync();
    impl_->previousOverlaps.clear();
    impl_->steps = 0;
}

void PhysicsWorld::addCollider(Collider& c) {
    impl_->colliders.push_back(&c);
    impl_->topologyDirty = true;
}
void PhysicsWorld::removeCollider(Collider& c) { impl_->removeCollider(c); }
void PhysicsWorld::addBody(RigidBody& b) {
    impl_->bodies.push_back(&b);
    impl_->topologyDirty = true;
}
void PhysicsWorld::removeBody(RigidBody& b) { impl_->removeBody(b); }
void PhysicsWorld::bodyChanged(RigidBody&) { impl_->topologyDirty = true; }
void PhysicsWorld::addVehicle(VehicleController& v) {
    impl_->vehicles.push_back(&v);
    impl_->topologyDirty = true;
}
void PhysicsWorld::removeVehicle(VehicleController& v) { impl_->removeVehicle(v); }

void PhysicsWorld::sync() { impl_->sync(); }

std::optional<ScenarioHooks::Bounds> PhysicsWorld::colliderBounds(Object& o) { return impl_->bounds(o); }
void PhysicsWorld::zeroVelocities(Object& o) { impl_->stop(o); }

int PhysicsWorld::collisionObjectCount() const { return impl_->world->getNumCollisionObjects(); }
long PhysicsWorld::stepCount() const { return impl_->steps; }
int PhysicsWorld::heightfieldCount() const { return static_cast<int>(impl_->tiles.size()); }
void PhysicsWorld::bareBulletStep(float dt) { impl_->world->stepSimulation(dt, 0); }

}  // namespace lh
