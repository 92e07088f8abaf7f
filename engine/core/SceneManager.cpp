// SPDX-License-Identifier: MIT
// Whole-scene loads by build index, kept objects, and the end-of-frame load.
#include "engine/core/SceneManager.h"

#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/Subsystem.h"

namespace lh {

// Keeps two scenes: the active one, replaced by each load, and a persistent one whose objects
// loads leave alone. A request made with load waits until performPendingLoad passes it to loadNow,
// which reads the scene through the installed reader and gives it to activate. That empties the
// old scene, swaps in the new one and brings its objects to life. The reader and the build list
// must be set before loadNow can succeed.
SceneManager::SceneManager(Engine& engine)
    : engine_(engine),
      active_(std::make_unique<Scene>(engine, -1, "empty")),
      persistent_(std::make_unique<Scene>(engine, -1, "kept across loads")) {
    active_->live = true;
    persistent_->live = true;
}

SceneManager::~SceneManager() = default;

bool SceneManager::readBuildList(const std::filesystem::path& file) {
    sceneDir_ = file.parent_path();
    std::ifstream in(file);
    if (!in) {
        engine_.log().error("scenes: " + file.string() + ": cannot open the build list");
        return false;
    }
    // With exceptions off, bad JSON comes back as a discarded value, tested next.
    auto j = nlohmann::json::parse(in, nullptr, false);
    if (j.is_discarded() || !j.is_array()) {
        engine_.log().error("scenes: " + file.string() + ": expected an array of scene file names");
        return false;
    }
    std::vector<std::string> list;
    for (auto& e : j) {
        if (!e.is_string()) {
            engine_.log().error("scenes: " + file.string() + ": expected an array of scene file names");
            return false;
        }
        list.push_back(e.get<std::string>());
    }
    // Replaced only once every entry has proved to be a string; a failed read keeps the previous
    // list.
    buildList_ = std::move(list);
    return true;
}

int SceneManager::activeIndex() const { return active_->buildIndex(); }

void SceneManager::load(int buildIndex) { pending_ = buildIndex; }

void SceneManager::performPendingLoad() {
    if (!pending_) return;
    int i = *pending_;
    // Cleared before loading, so a load requested while the new scene starts up stays pending for
    // the next call.
    pending_.reset();
    loadNow(i);
}

bool SceneManager::loadNow(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= sceneCount()) {
        // An unreadable build list has been reported already; every load then fails quietly.
        if (buildList_.empty()) return false;
        engine_.log().error("scenes: no scene with build index " + std::to_string(buildIndex) + " in the build list");
        return false;
    }
    // Read the new scene before the old one goes, so a bad file leaves the game where it was.
    std::string error = "no scene reader is installed";
    auto scene =
        reader_ ? reader_(sceneDir_ / buildList_[static_cast<size_t>(buildIndex)], buildIndex, error) : nullptr;
    if (!scene) {
        engine_.log().error("scenes: " + error);
        return false;
    }
    activate(std::move(scene));
    return true;
}

void SceneManager::activate(std::unique_ptr<Scene> scene) {
    // The old Scene must outlive its unloading, since subsystems and destroyObject still work on
    // it; the move below then frees it.
    unload(*active_);
    engine_.freeGraveyard();
    active_ = std::move(scene);
    structureChanged();
    // Set before the objects are activated, so that one created during an awake is activated at
    // once by createObject.
    active_->live = true;
    // Snapshot: awake of one object may destroy others (the ad manager's copies).
    std::vector<std::shared_ptr<Object>> roots = active_->roots();
    for (auto& r : roots)
        if (!r->isDestroyed()) engine_.refreshActivity(*r);
    for (auto& s : engine_.subsystems()) s->sceneLoaded(*active_);
}

void SceneManager::unload(Scene& scene) {
    // Subsystems hear of the unloading while the objects still exist.
    for (auto& s : engine_.subsystems()) s->sceneUnloading(scene);
    // A copy, so destroying objects cannot disturb the loop if the root list changes.
    std::vector<std::shared_ptr<Object>> roots = scene.roots();
    for (auto& r : roots) engine_.destroyObject(*r);
}

// Given a child, this moves its topmost ancestor with the whole tree, because only roots can
// change scene.
void SceneManager::keepAcrossLoads(Object& root) {
    Object* top = &root;
    while (top->parent()) top = top->parent();
    top->keepAcrossLoads = true;
    if (top->scene() == persistent_.get()) return;
    Scene* from = top->scene();
    auto keep = from->removeRoot(top);
    if (keep) persistent_->addRoot(std::move(keep));
}

void SceneManager::unloadAll() {
    unload(*active_);
    unload(*persistent_);
    engine_.freeGraveyard();
    active_ = std::make_unique<Scene>(engine_, -1, "empty");
    structureChanged();
    active_->live = true;
    // Cleared last, so a load requested during the teardown is dropped as well.
    pending_.reset();
}

// On equal paths the active scene's object wins over a kept one.
Object* SceneManager::find(const std::string& path) const {
    if (Object* o = active_->find(path)) return o;
    return persistent_->find(path);
}

Object* SceneManager::findWithTag(const std::string& tag) const {
    if (Object* o = active_->findWithTag(tag)) return o;
    return persistent_->findWithTag(tag);
}

}  // namespace lh
