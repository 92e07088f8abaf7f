// SPDX-License-Identifier: MIT
// The ghost copies the truck's drawn parts (not its wheels' spin or its cargo) when the run
// begins, and follows the best run's path by the run's own step count, so it keeps pace with
// the player's clock at every frame rate.
#include "game/level/LevelGhost.h"

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/data/Settings.h"
#include "engine/scene/MeshRenderer.h"
#include "game/flow/SavedProgress.h"
#include "game/level/LevelRun.h"

namespace game {

void LevelGhost::lateUpdate() {
    const LevelRun& r = run.get();
    if (!tried_ && r.phase() != LevelRun::Phase::Waiting) {
        tried_ = true;
        build(r);
    }
    lh::Object* g = ghost_.getIfAlive();
    if (!g) return;
    const GhostTrack::Pose p = track_.at(r.elapsedSeconds() / lh::Time::kFixedStep);
    g->setWorldPosition(p.position);
    g->setWorldRotation(p.rotation);
}

void LevelGhost::build(const LevelRun& r) {
    if (!engine().settings().getBool("ghost.show", true) || r.replaying()) return;
    const auto file = SavedProgress::ghostFile(engine().config().dataDir, r.level());
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) return;  // no best run yet
    GhostTrack t;
    if (std::string error = t.load(file); !error.empty()) {
        engine().log().warning("ghost: " + error);
        return;
    }
    if (t.level != r.level() || t.levelVersion != LevelRun::levelDataVersion(engine().config().assetsDir)) return;
    track_ = std::move(t);
    lh::Object& truck = r.truck();
    lh::Scene& scene = engine().scenes().active();
    auto root = std::make_shared<lh::Object>("Ghost", &scene);
    lh::Object* g = root.get();
    scene.addRoot(std::move(root));
    for (auto& part : truck.children()) {
        auto* mr = part->getComponent<lh::MeshRenderer>();
        if (!mr || !part->activeSelf()) continue;
        auto copy = std::make_shared<lh::Object>(part->name(), &scene);
        lh::Object* c = copy.get();
        g->attachChild(std::move(copy));
        c->setLocalPosition(part->localPosition());
        c->setLocalRotation(part->localRotation());
        c->setLocalScale(part->localScale());
        auto* m = c->addComponent<lh::MeshRenderer>();
        m->mesh = mr->mesh;
        m->material = material;
        m->castShadows = false;
    }
    engine().refreshActivity(*g);
    ghost_ = lh::ObjectRef(g);
}

}  // namespace game
