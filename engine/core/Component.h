// SPDX-License-Identifier: MIT
// The base of every behaviour attached to a scene object. The engine calls the lifecycle hooks
// (awake, onEnable/onDisable, start, update, lateUpdate, fixedUpdate, physics reports, onGUI,
// onDestroy) only while the object is active in the hierarchy and the component is enabled.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Sequence.h"

namespace lh {

class Engine;
class Object;
class Log;
class Prefs;
class Settings;
class Time;
class SceneManager;
struct TypeInfo;

class Component {
public:
    Component() = default;
    virtual ~Component();
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    virtual void awake() {}
    virtual void onEnable() {}
    virtual void onDisable() {}
    virtual void start() {}
    // The per-frame callbacks. Their base versions do nothing but tell the engine so, which then
    // stops calling them on this component: an override never calls the base version.
    virtual void update() { leftEmpty(kUpdate); }
    virtual void lateUpdate() { leftEmpty(kLateUpdate); }
    virtual void fixedUpdate() { leftEmpty(kFixedUpdate); }
    // Physics reports; `other` is the object of the other collider.
    virtual void onTriggerEnter(Object& /*other*/) {}
    virtual void onCollisionStay(Object& /*other*/) {}
    virtual void onGUI() { leftEmpty(kOnGui); }
    virtual void onDestroy() {}

    Object& object() const { return *object_; }
    Engine& engine() const;
    Time& time() const;
    Log& log() const;
    Prefs& prefs() const;
    const Settings& settings() const;
    SceneManager& scenes() const;
    // A text for the player in the language spoken (see Translations).
    std::string_view tr(std::string_view id) const;
    std::string_view trn(std::string_view singular, std::string_view plural, unsigned long n) const;

    // The registered class name ("Crane"), or "Component" for an unregistered type.
    std::string_view typeName() const;
    const TypeInfo* typeInfo() const { return type_; }

    bool enabled() const { return enabled_; }
    void setEnabled(bool e);
    // Enabled and its object active in the hierarchy: the component receives callbacks.
    bool isActiveAndEnabled() const;

    // Starts a delayed sequence on this component; runs it at once up to its first wait.
    void startSequence(std::string_view name, Sequence sequence);
    // Number of sequences of this component still waiting.
    int runningSequences() const;
    // Delayed call of a registered operation of this component, after `delay` seconds of scaled time.
    void invoke(std::string_view operation, float delay);
    void cancelInvoke(std::string_view operation);
    void cancelAllInvokes();
    bool isInvoking(std::string_view operation) const;

    // Engine use.
    void bind(Object* o, const TypeInfo* t) {
        object_ = o;
        type_ = t;
    }
    bool awoken = false;
    bool started = false;
    bool enabledState = false;  // onEnable delivered and not yet undone by onDisable
    // The per-frame callbacks, as bits of emptyCallbacks: those this component leaves empty.
    enum Callback : unsigned { kFixedUpdate = 1, kUpdate = 2, kLateUpdate = 4, kOnGui = 8 };
    unsigned emptyCallbacks = 0;

private:
    void leftEmpty(Callback c);

    Object* object_ = nullptr;
    const TypeInfo* type_ = nullptr;
    bool enabled_ = true;
};

}  // namespace lh
