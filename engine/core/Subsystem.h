// SPDX-License-Identifier: MIT
// A service of the engine with hooks into the frame (physics, the renderer, the advert SDKs).
// Subsystems hang off the engine context and are reached with engine.subsystem<T>().
#pragma once

namespace lh {

class Scene;

class Subsystem {
public:
    virtual ~Subsystem() = default;
    virtual void beginFrame() {}             // after input, before the fixed steps
    virtual void fixedStep(float /*dt*/) {}  // one physics step, after the fixedUpdates
    virtual void afterUpdate() {}            // after update, sequences and lateUpdate
    virtual void draw() {}                   // draw and immediate-mode GUI pass
    virtual void sceneLoaded(Scene& /*scene*/) {}
    virtual void sceneUnloading(Scene& /*scene*/) {}
    virtual void relaunch() {}  // the process would have ended: drop run state
};

}  // namespace lh
