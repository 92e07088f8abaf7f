// SPDX-License-Identifier: MIT
// A scene object: name, tag, own active flag, parent, ordered children, a transform and its
// components. It is active in the hierarchy when it and every ancestor are active; changing that
// runs the components' onEnable/onDisable (and awake the first time).
#pragma once

#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/StructureVersion.h"

namespace lh {

class Component;
class Engine;
class Scene;

class Object : public std::enable_shared_from_this<Object> {
public:
    Object(std::string name, Scene* scene);
    ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::string& name() const { return name_; }
    void setName(std::string n) { name_ = std::move(n); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string t) { tag_ = std::move(t); }

    // --- activity ---
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void setActive(bool active);
    bool isDestroyed() const { return destroyed_; }

    // --- hierarchy ---
    Object* parent() const { return parent_; }
    const std::vector<std::shared_ptr<Object>>& children() const { return children_; }
    Object* findChild(const std::string& name) const;  // direct children only
    Scene* scene() const { return scene_; }
    Engine& engine() const;
    std::string path() const;  // "/Root/Child"

    // --- transform: local values, world values derived through the parents ---
    Vec3 localPosition() const { return localPosition_; }
    Quat localRotation() const { return localRotation_; }
    Vec3 localScale() const { return localScale_; }
    void setLocalPosition(Vec3 p) {
        localPosition_ = p;
        touchPose();
    }
    void setLocalRotation(Quat q) {
        localRotation_ = q.normalized();
        touchPose();
    }
    void setLocalScale(Vec3 s) {
        localScale_ = s;
        touchPose();
    }
    Vec3 worldPosition() const;
    Quat worldRotation() const;
    Vec3 worldScale() const;  // lossy for rotated, non-uniformly scaled parents
    void setWorldPosition(Vec3 p);
    void setWorldRotation(Quat q);
    Vec3 transformPoint(Vec3 local) const;       // local point of this object to world
    void rotateLocal(Vec3 axis, float degrees);  // about the object's own axis as it now stands
    void rotateWorld(Vec3 axis, float degrees);  // about a world axis through the object's position
    // Bumped whenever code sets this object's transform; physics uses it to teleport bodies.
    unsigned poseVersion() const { return poseVersion_; }
    // Physics writes a body's pose back without counting as a teleport.
    void setWorldPoseFromPhysics(Vec3 p, Quat q);

    // --- components ---
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    template <class T> T* getComponent() const;
    template <class T> T* getComponentInChildren() const;
    template <class T> void getComponentsInChildren(std::vector<T*>& out) const;
    // Adds a component of a registered type; runs awake/onEnable at once when the object is active.
    template <class T> T* addComponent();
    Component* addComponentRaw(std::unique_ptr<Component> c);

    // Engine use: internal state of the lifecycle.
    void attachChild(std::shared_ptr<Object> child);
    std::shared_ptr<Object> detachChild(Object* child);
    void setSceneRecursive(Scene* s);
    void markDestroyed() {
        destroyed_ = true;
        structureChanged();
    }
    void setActiveInHierarchyFlag(bool v) {
        if (activeInHierarchy_ != v) structureChanged();
        activeInHierarchy_ = v;
    }
    void setActiveSelfFlag(bool v) { activeSelf_ = v; }
    bool keepAcrossLoads = false;

private:
    void touchPose();

    std::string name_;
    std::string tag_ = "Untagged";
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool destroyed_ = false;
    Object* parent_ = nullptr;
    Scene* scene_ = nullptr;
    std::vector<std::shared_ptr<Object>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    Vec3 localPosition_{};
    Quat localRotation_{};
    Vec3 localScale_{1, 1, 1};
    unsigned poseVersion_ = 0;
};

}  // namespace lh

#include "engine/core/Component.h"

namespace lh {

template <class T> T* Object::getComponent() const {
    for (auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
}

template <class T> T* Object::getComponentInChildren() const {
    if (auto* t = getComponent<T>()) return t;
    for (auto& ch : children_)
        if (auto* t = ch->getComponentInChildren<T>()) return t;
    return nullptr;
}

template <class T> void Object::getComponentsInChildren(std::vector<T*>& out) const {
    for (auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    for (auto& ch : children_) ch->getComponentsInChildren(out);
}

template <class T> T* Object::addComponent() { return static_cast<T*>(addComponentRaw(std::make_unique<T>())); }

}  // namespace lh
