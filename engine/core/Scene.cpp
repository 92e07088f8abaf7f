// SPDX-License-Identifier: MIT
// A loaded scene's objects and look-ups.
#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"

namespace lh {

// Holds a scene's root objects by shared pointer and searches their trees by path or by tag. New
// roots enter through addRoot, which marks the whole tree as this scene's; removeRoot hands a root
// back so that another scene can add it. Each change to the root list is followed by
// structureChanged.
Scene::Scene(Engine& engine, int buildIndex, std::string name)
    : engine_(engine), buildIndex_(buildIndex), name_(std::move(name)) {}

Scene::~Scene() { structureChanged(); }

Object* Scene::createObject(std::string name, Object* parent) {
    auto o = std::make_shared<Object>(std::move(name), this);
    Object* raw = o.get();
    if (parent) parent->attachChild(std::move(o));
    else addRoot(std::move(o));
    // Comes after attaching, so activity is worked out with the parent in place. In a scene not
    // yet live this waits for SceneManager::activate.
    if (live) engine_.refreshActivity(*raw);
    return raw;
}

void Scene::addRoot(std::shared_ptr<Object> o) {
    o->setSceneRecursive(this);
    roots_.push_back(std::move(o));
    structureChanged();
}

std::shared_ptr<Object> Scene::removeRoot(Object* o) {
    auto it = std::find_if(roots_.begin(), roots_.end(), [&](auto& r) { return r.get() == o; });
    if (it == roots_.end()) return nullptr;
    // This copy keeps the object alive through the erase; the caller then holds it.
    auto keep = *it;
    roots_.erase(it);
    structureChanged();
    return keep;
}

// Takes the first living match at each level and never backtracks: with two roots "A", "/A/B"
// looks only under the first. Inactive objects are found too.
Object* Scene::find(const std::string& path) const {
    size_t pos = path.empty() || path[0] != '/' ? 0 : 1;
    const std::vector<std::shared_ptr<Object>>* level = &roots_;
    Object* found = nullptr;
    while (pos <= path.size()) {
        size_t next = path.find('/', pos);
        std::string part = path.substr(pos, next == std::string::npos ? std::string::npos : next - pos);
        found = nullptr;
        for (auto& o : *level)
            if (o->name() == part && !o->isDestroyed()) {
                found = o.get();
                break;
            }
        if (!found) return nullptr;
        if (next == std::string::npos) break;
        level = &found->children();
        pos = next + 1;
    }
    return found;
}

static Object* findTagIn(const std::vector<std::shared_ptr<Object>>& list, const std::string& tag) {
    for (auto& o : list) {
        // An inactive object hides its whole subtree from the search.
        if (!o->activeInHierarchy() || o->isDestroyed()) continue;
        if (o->tag() == tag) return o.get();
        if (Object* f = findTagIn(o->children(), tag)) return f;
    }
    return nullptr;
}

// Appends in depth-first order and does not clear `out` first.
static void findAllTagIn(const std::vector<std::shared_ptr<Object>>& list, const std::string& tag,
                         std::vector<Object*>& out) {
    for (auto& o : list) {
        if (!o->activeInHierarchy() || o->isDestroyed()) continue;
        if (o->tag() == tag) out.push_back(o.get());
        findAllTagIn(o->children(), tag, out);
    }
}

Object* Scene::findWithTag(const std::string& tag) const { return findTagIn(roots_, tag); }

void Scene::findAllWithTag(const std::string& tag, std::vector<Object*>& out) const { findAllTagIn(roots_, tag, out); }

}  // namespace lh
