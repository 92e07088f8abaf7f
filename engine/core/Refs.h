// SPDX-License-Identifier: MIT
// Scene-set references: handles that know when their object is gone. Using an empty or dead
// handle, or an array index out of range, raises MissingReference naming the component and field
// ("Crane.hook is empty"); the engine catches it at the callback boundary.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/MissingReference.h"
#include "engine/core/Object.h"

namespace lh {

class Material;
struct Texture;

class ObjectRef {
public:
    ObjectRef() = default;
    ObjectRef(Object* o) : target_(o ? o->weak_from_this() : std::weak_ptr<Object>{}), set_(o != nullptr) {}
    ObjectRef(Object* o, std::string label) : ObjectRef(o) { label_ = std::move(label); }

    bool alive() const {
        auto p = target_.lock();
        return p && !p->isDestroyed();
    }
    explicit operator bool() const { return alive(); }
    // The object, or MissingReference when empty or destroyed.
    Object& get() const {
        auto p = target_.lock();
        if (!p) throw MissingReference(label() + (set_ ? " has been destroyed" : " is empty"));
        if (p->isDestroyed()) throw MissingReference(label() + " has been destroyed");
        return *p;
    }
    Object* operator->() const { return &get(); }
    Object* getIfAlive() const { return alive() ? target_.lock().get() : nullptr; }
    void setActive(bool a) const { get().setActive(a); }

    void setLabel(std::string l) { label_ = std::move(l); }
    std::string label() const { return label_.empty() ? std::string("reference") : label_; }

private:
    std::weak_ptr<Object> target_;
    bool set_ = false;
    std::string label_;
};

// A reference to a component of type T on a scene object.
template <class T> class ComponentRef {
public:
    ComponentRef() = default;
    ComponentRef(T* c, std::string label = {}) : object_(c ? &c->object() : nullptr, std::move(label)), component_(c) {}

    bool alive() const { return component_ && object_.alive(); }
    explicit operator bool() const { return alive(); }
    T& get() const {
        if (!component_) throw MissingReference(object_.label() + " is empty");
        object_.get();  // throws when the object has gone
        return *component_;
    }
    T* operator->() const { return &get(); }
    T* getIfAlive() const { return alive() ? component_ : nullptr; }
    Object& object() const { return get().object(); }
    void setLabel(std::string l) { object_.setLabel(std::move(l)); }
    std::string label() const { return object_.label(); }

private:
    ObjectRef object_;
    T* component_ = nullptr;
};

// A scene-set shared asset (material, texture) that may be left empty in the scene.
template <class A> class AssetRef {
public:
    AssetRef() = default;
    AssetRef(std::shared_ptr<A> a, std::string label = {}) : asset_(std::move(a)), label_(std::move(label)) {}
    explicit operator bool() const { return asset_ != nullptr; }
    A& get() const {
        if (!asset_) throw MissingReference((label_.empty() ? std::string("asset") : label_) + " is empty");
        return *asset_;
    }
    A* operator->() const { return &get(); }
    const std::shared_ptr<A>& shared() const { return asset_; }
    std::shared_ptr<A> sharedOrThrow() const {
        get();
        return asset_;
    }
    void setLabel(std::string l) { label_ = std::move(l); }

private:
    std::shared_ptr<A> asset_;
    std::string label_;
};

using MaterialRef = AssetRef<Material>;
using TextureRef = AssetRef<Texture>;

// An array field set in the scene; at() raises MissingReference past its end.
template <class R> class RefList {
public:
    RefList() = default;
    explicit RefList(std::vector<R> items, std::string label = {})
        : items_(std::move(items)), label_(std::move(label)) {}

    int size() const { return static_cast<int>(items_.size()); }
    bool empty() const { return items_.empty(); }
    const R& at(int i) const {
        if (i < 0 || i >= size())
            throw MissingReference((label_.empty() ? std::string("array") : label_) + "[" + std::to_string(i) +
                                   "] is out of range (length " + std::to_string(size()) + ")");
        return items_[static_cast<size_t>(i)];
    }
    const R& operator[](int i) const { return at(i); }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }
    std::vector<R>& items() { return items_; }
    const std::vector<R>& items() const { return items_; }
    void setLabel(std::string l) { label_ = std::move(l); }
    const std::string& label() const { return label_; }

private:
    std::vector<R> items_;
    std::string label_;
};

using ObjectList = RefList<ObjectRef>;
using TextureList = RefList<TextureRef>;

}  // namespace lh
