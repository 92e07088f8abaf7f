// SPDX-License-Identifier: MIT
// The engine context and the frame: input, fixed steps with their physics reports, starts,
// updates, sequences and delayed calls, late updates, drawing, and the end-of-frame scene load.
#include "engine/core/Engine.h"
#include "engine/core/Version.h"

#include <sys/utsname.h>  // the platform in the log's run header
#include <bit>            // countr_zero: a callback bit to its index

#include <cstdlib>
#include <ctime>  // the run header's time

#include "engine/core/Audio.h"
#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/HeadlessPlatform.h"
#include "engine/core/Input.h"
#include "engine/core/MissingReference.h"
#include "engine/core/Object.h"
#include "engine/core/PrivateFiles.h"
#include "engine/core/ScenarioHooks.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/StructureVersion.h"
#include "engine/core/Subsystem.h"

// The build's version; the build may define its own, from the project version.

namespace lh {

namespace {

// The first line of each run in longhaul.log: which build, when, and on what.
std::string runHeader(bool headless) {
    std::string platform = "unknown platform";
    if (utsname u{}; ::uname(&u) == 0) platform = std::string(u.sysname) + " " + u.release + " " + u.machine;
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char when[32];
    std::strftime(when, sizeof when, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return std::string("longhaul ") + gameVersion() + " run started " + when + " on " + platform +
           (headless ? " (headless)" : "");
}

}  // namespace

Engine::Engine(EngineConfig config)
    : config_(std::move(config)),
      ownPlatform_(config_.platform ? nullptr : std::make_unique<HeadlessPlatform>()),
      platform_(config_.platform ? config_.platform : ownPlatform_.get()),
      scheduler_(*this),
      input_(std::make_unique<Input>()),
      audio_(std::make_unique<Audio>()),
      hooks_(std::make_unique<ScenarioHooks>()) {
    log_.setEcho(config_.logToStderr);
    log_.setKeepLines(config_.keepLogLines);
    std::error_code ec;
    PrivateFiles::createFolders(config_.dataDir, ec);
    if (!config_.stateDir.empty()) PrivateFiles::createFolders(config_.stateDir, ec);
    log_.setRunHeader(runHeader(config_.headless));
    log_.setFileTimeStamps(true);
    log_.openFile(config_.stateDir.empty() ? config_.dataDir : config_.stateDir);
    registry_ = std::make_unique<ComponentRegistry>();
    scenes_ = std::make_unique<SceneManager>(*this);
}

Engine::~Engine() {
    scenes_->unloadAll();
    freeGraveyard();
    subsystems_.clear();
}

bool Engine::launch() {
    registry_->restoreLaunchValues();
    for (auto& reset : launchValueResets) reset();
    time_.setScale(1);
    fixedAccumulator_ = 0;
    holdFixedSteps_ = false;
    quit_ = false;
    return scenes_->loadNow(0);
}

bool Engine::relaunch() {
    scenes_->unloadAll();
    for (auto& s : subsystems_) s->relaunch();
    time_.reset();
    audio_->setVolume(1);
    *input_ = Input{};
    for (auto& reset : relaunchResets) reset();
    return launch();
}

void Engine::frame(float unscaledSeconds) {
    time_.beginFrame(unscaledSeconds);
    time_.advanceScaled();
    for (auto& s : subsystems_) s->beginFrame();
    deliverStarts();
    fixedAccumulator_ += time_.deltaTime();
    while (!holdFixedSteps_ && fixedAccumulator_ >= Time::kFixedStep - 1e-6) {
        fixedAccumulator_ -= Time::kFixedStep;
        callAll(&Component::fixedUpdate, "fixedUpdate", true, Component::kFixedUpdate);
        for (auto& s : subsystems_) s->fixedStep(Time::kFixedStep);
        if (time_.scale() <= 0) {  // a report stopped the game: the remaining steps are dropped
            fixedAccumulator_ = 0;
            break;
        }
    }
    holdFixedSteps_ = false;
    deliverStarts();
    callAll(&Component::update, "update", true, Component::kUpdate);
    scheduler_.runDue();
    callAll(&Component::lateUpdate, "lateUpdate", true, Component::kLateUpdate);
    for (auto& s : subsystems_) s->afterUpdate();
    for (auto& s : subsystems_) s->draw();
    input_->endFrame();
    scenes_->performPendingLoad();
    freeGraveyard();
}

void Engine::deliverStarts() {
    // Only a change to the live set can bring a component that has not started yet.
    if (startsDoneVersion_ == structureVersion()) return;
    const unsigned long version = structureVersion();
    collectLiveComponents(scratch_);
    // start() may activate objects whose components then start in this same pass.
    for (size_t i = 0; i < scratch_.size(); ++i) {
        Component* c = scratch_[i];
        if (c->started || !c->isActiveAndEnabled()) continue;
        c->started = true;
        guard(c, "start", [&] { c->start(); });
    }
    if (structureVersion() == version) startsDoneVersion_ = version;
}

void Engine::callAll(void (Component::*hook)(), std::string_view name, bool needStarted, unsigned callback) {
    collectLiveComponents(scratch_, callback);
    const unsigned long version = structureVersion();
    for (Component* c : scratch_) {
        // Every listed component was live when listed; only a change during this pass can have
        // hidden, disabled or destroyed one (destroyed objects stay allocated to the frame's end).
        if ((structureVersion() != version && !c->isActiveAndEnabled()) || (needStarted && !c->started)) continue;
        guard(c, name, [&] { (c->*hook)(); });
    }
}

static void collectFrom(const std::vector<std::shared_ptr<Object>>& list, std::vector<Component*>& out) {
    for (auto& o : list) {
        if (!o->activeInHierarchy() || o->isDestroyed()) continue;
        for (auto& c : o->components())
            if (c->enabled()) out.push_back(c.get());
        collectFrom(o->children(), out);
    }
}

void Engine::collectLiveComponents(std::vector<Component*>& out) const {
    // A level has hundreds of objects and the frame asks for this list several times; it only
    // changes when something is shown, hidden, added or destroyed.
    if (liveVersion_ != structureVersion()) {
        live_.clear();
        collectFrom(scenes_->active().roots(), live_);
        collectFrom(scenes_->persistent().roots(), live_);
        liveVersion_ = structureVersion();
    }
    out.assign(live_.begin(), live_.end());
}

void Engine::collectLiveComponents(std::vector<Component*>& out, unsigned callback) const {
    // Most components of a level implement none of the per-frame callbacks (a mesh, a collider).
    const auto i = static_cast<std::size_t>(std::countr_zero(callback));
    if (withCallbackVersion_[i] != structureVersion()) {
        collectLiveComponents(out);
        withCallback_[i].clear();
        for (Component* c : live_)
            if (!(c->emptyCallbacks & callback)) withCallback_[i].push_back(c);
        withCallbackVersion_[i] = structureVersion();
    }
    out.assign(withCallback_[i].begin(), withCallback_[i].end());
}

static void refreshSubtree(Engine& e, Object& o, bool parentActive) {
    if (o.isDestroyed()) return;
    bool now = parentActive && o.activeSelf();
    bool was = o.activeInHierarchy();
    if (now != was) {
        o.setActiveInHierarchyFlag(now);
        if (now) {
            // Components may be added while awake runs: walk by index.
            for (size_t i = 0; i < o.components().size() && !o.isDestroyed(); ++i) {
                Component* c = o.components()[i].get();
                if (!c->awoken) {
                    c->awoken = true;
                    e.guard(c, "awake", [&] { c->awake(); });
                }
                if (o.isDestroyed() || !o.activeInHierarchy()) return;
                if (c->enabled() && !c->enabledState) {
                    c->enabledState = true;
                    e.guard(c, "onEnable", [&] { c->onEnable(); });
                }
            }
        } else {
            for (size_t i = 0; i < o.components().size(); ++i) {
                Component* c = o.components()[i].get();
                if (c->enabledState) {
                    c->enabledState = false;
                    e.guard(c, "onDisable", [&] { c->onDisable(); });
                }
                e.scheduler().stopSequences(*c);
            }
        }
    }
    if (o.isDestroyed() || o.activeInHierarchy() != now) return;
    // Snapshot: callbacks may re-parent or destroy children.
    std::vector<std::shared_ptr<Object>> kids = o.children();
    for (auto& k : kids) refreshSubtree(e, *k, now);
}

void Engine::refreshActivity(Object& root) {
    bool parentActive = root.parent() ? root.parent()->activeInHierarchy() : true;
    refreshSubtree(*this, root, parentActive);
}

static void destroySubtree(Engine& e, Object& o) {
    for (auto& c : o.components()) {
        if (c->enabledState) {
            c->enabledState = false;
            e.guard(c.get(), "onDisable", [&] { c->onDisable(); });
        }
    }
    std::vector<std::shared_ptr<Object>> kids = o.children();
    for (auto& k : kids) destroySubtree(e, *k);
    for (auto& c : o.components()) {
        if (c->awoken) e.guard(c.get(), "onDestroy", [&] { c->onDestroy(); });
        e.scheduler().forget(*c);
    }
    o.markDestroyed();
    o.setActiveInHierarchyFlag(false);
}

void Engine::destroyObject(Object& o) {
    if (o.isDestroyed()) return;
    std::shared_ptr<Object> keep = o.shared_from_this();
    destroySubtree(*this, o);
    std::shared_ptr<Object> owned;
    if (o.parent()) owned = o.parent()->detachChild(&o);
    else if (o.scene()) owned = o.scene()->removeRoot(&o);
    // Freed at the end of the frame, so callers holding a raw pointer this frame stay safe.
    graveyard_.push_back(owned ? owned : keep);
}

void Engine::freeGraveyard() {
    while (!graveyard_.empty()) {
        auto batch = std::move(graveyard_);
        graveyard_.clear();
        batch.clear();
    }
}

static void copyInto(Engine& e, const Object& from, Object& to) {
    to.setTag(from.tag());
    to.setActiveSelfFlag(from.activeSelf());
    to.setLocalPosition(from.localPosition());
    to.setLocalRotation(from.localRotation());
    to.setLocalScale(from.localScale());
    for (auto& c : from.components()) {
        const TypeInfo* t = c->typeInfo();
        if (!t) continue;
        auto copy = t->create();
        for (auto& f : t->fields) f.copy(*c, *copy);
        copy->setEnabled(c->enabled());
        // The copy's scene is not live yet: no callbacks until the whole copy exists.
        to.addComponentRaw(std::move(copy));
    }
    for (auto& ch : from.children()) {
        auto child = std::make_shared<Object>(ch->name(), to.scene());
        Object* raw = child.get();
        to.attachChild(std::move(child));
        copyInto(e, *ch, *raw);
    }
}

Object* Engine::instantiate(const Object& original) {
    Scene& scene = scenes_->active();
    auto root = std::make_shared<Object>(original.name() + "(Clone)", &scene);
    Object* raw = root.get();
    scene.addRoot(std::move(root));
    bool wasLive = scene.live;
    scene.live = false;  // build the whole copy before any of its callbacks run
    copyInto(*this, original, *raw);
    raw->setWorldPosition(original.worldPosition());
    raw->setWorldRotation(original.worldRotation());
    scene.live = wasLive;
    if (scene.live) refreshActivity(*raw);
    return raw;
}

void Engine::reportCallbackError(const Component* c, std::string_view operation, const std::exception& e) {
    std::string who = c ? std::string(c->typeName()) : std::string("engine");
    if (dynamic_cast<const MissingReference*>(&e))
        log_.error("MissingReference: " + std::string(e.what()) + " (in " + std::string(operation) + ")");
    else log_.error(who + ": " + e.what() + " (in " + std::string(operation) + ")");
}

}  // namespace lh
