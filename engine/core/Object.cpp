// SPDX-License-Identifier: MIT
// Scene objects: hierarchy, activity and transforms.
#include "engine/core/Object.h"

#include <algorithm>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"

namespace lh {

// Keeps the scene tree and works out world poses on demand by climbing the parents; nothing is
// cached. The world setters go the other way, bringing a value into the parent's frame before
// storing it, and pose changes end in touchPose, which raises the version of the whole subtree. A
// parent owns its children through shared pointers while each child holds a plain pointer back, so
// attachChild and detachChild must keep both sides in step.
Object::Object(std::string name, Scene* scene) : name_(std::move(name)), scene_(scene) {}

Object::~Object() { structureChanged(); }

Engine& Object::engine() const { return scene_->engine(); }

void Object::setActive(bool active) {
    if (activeSelf_ == active || destroyed_) return;
    activeSelf_ = active;
    // Before the scene is live only the flag is stored and no callbacks run.
    if (scene_ && scene_->live) engine().refreshActivity(*this);
}

Object* Object::findChild(const std::string& name) const {
    for (auto& c : children_)
        if (c->name() == name && !c->isDestroyed()) return c.get();
    return nullptr;
}

// The child must already be detached from any former parent, as nothing here removes it there. Its
// local pose is kept, so its world pose changes with the new parent.
void Object::attachChild(std::shared_ptr<Object> child) {
    child->parent_ = this;
    child->setSceneRecursive(scene_);
    children_.push_back(std::move(child));
    structureChanged();
}

std::shared_ptr<Object> Object::detachChild(Object* child) {
    auto it = std::find_if(children_.begin(), children_.end(), [&](auto& c) { return c.get() == child; });
    if (it == children_.end()) return nullptr;
    // This copy keeps the child alive when erase drops the parent's reference.
    auto keep = *it;
    children_.erase(it);
    keep->parent_ = nullptr;
    structureChanged();
    return keep;
}

void Object::setSceneRecursive(Scene* s) {
    scene_ = s;
    for (auto& c : children_) c->setSceneRecursive(s);
}

std::string Object::path() const {
    std::string p = "/" + name_;
    for (Object* a = parent_; a; a = a->parent_) p = "/" + a->name_ + p;
    return p;
}

Vec3 Object::worldPosition() const { return parent_ ? parent_->transformPoint(localPosition_) : localPosition_; }

Quat Object::worldRotation() const {
    return parent_ ? (parent_->worldRotation() * localRotation_).normalized() : localRotation_;
}

Vec3 Object::worldScale() const { return parent_ ? parent_->worldScale().scaled(localScale_) : localScale_; }

// Scale, then rotate, then translate: with scale 2, yaw 90 and position (10, 0, 0), local (0, 0,
// 1) becomes (0, 0, 2), then (2, 0, 0), then (12, 0, 0).
Vec3 Object::transformPoint(Vec3 local) const {
    return worldPosition() + worldRotation().rotate(local.scaled(worldScale()));
}

void Object::setWorldPosition(Vec3 p) {
    if (!parent_) {
        localPosition_ = p;
    } else {
        // Undoes transformPoint in reverse order; the conjugate is the inverse only because
        // rotations are kept at unit length. An axis with zero scale can't be inverted and gets 0.
        Vec3 rel = parent_->worldRotation().conjugate().rotate(p - parent_->worldPosition());
        Vec3 s = parent_->worldScale();
        localPosition_ = {s.x != 0 ? rel.x / s.x : 0, s.y != 0 ? rel.y / s.y : 0, s.z != 0 ? rel.z / s.z : 0};
    }
    touchPose();
}

void Object::setWorldRotation(Quat q) {
    localRotation_ = parent_ ? (parent_->worldRotation().conjugate() * q).normalized() : q.normalized();
    touchPose();
}

void Object::rotateLocal(Vec3 axis, float degrees) {
    // Multiplying on the right turns about the object's own axis; rotateWorld multiplies on the
    // left for a world axis.
    localRotation_ = (localRotation_ * Quat::axisAngle(axis, degrees)).normalized();
    touchPose();
}

void Object::rotateWorld(Vec3 axis, float degrees) {
    setWorldRotation(Quat::axisAngle(axis, degrees) * worldRotation());
}

void Object::setWorldPoseFromPhysics(Vec3 p, Quat q) {
    unsigned v = poseVersion_;
    setWorldPosition(p);
    setWorldRotation(q);
    // Both setters raised the version, so the old value is put back. The children's versions stay
    // raised, because they did move.
    poseVersion_ = v;
}

void Object::touchPose() {
    // Children move with their parent, so a teleport of the parent is one of theirs too.
    ++poseVersion_;
    for (auto& c : children_) c->touchPose();
}

Component* Object::addComponentRaw(std::unique_ptr<Component> c) {
    const Component& added = *c;
    const TypeInfo* t = scene_ ? engine().registry().find(std::type_index(typeid(added))) : nullptr;
    c->bind(this, t);
    if (t) t->labelFields(*c);
    Component* raw = c.get();
    components_.push_back(std::move(c));
    structureChanged();
    if (scene_ && scene_->live && activeInHierarchy_) {
        Engine& e = engine();
        e.guard(raw, "awake", [&] {
            raw->awoken = true;
            raw->awake();
        });
        // awake may have destroyed the object, disabled the component or already led to its
        // enabling, so all three are checked again.
        if (!destroyed_ && raw->enabled() && !raw->enabledState) {
            raw->enabledState = true;
            e.guard(raw, "onEnable", [&] { raw->onEnable(); });
        }
    }
    return raw;
}

}  // namespace lh
