// The run begins in the late update of the gameplay scene's first frame, after the level's row
// has shown the cargo, so the items counted as loaded are the ones on the truck at the start.
#include "game/level/LevelRun.h"

#include <cmath>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/VehicleController.h"
#include "engine/store/Prefs.h"
#include "engine/ui/UiText.h"
#include "game/flow/LevelsController.h"
#include "game/level/GETHELICOPTERLEVEL9.h"
#include "game/level/Garagegetcrashedcar.h"
#include "game/level/LevelManager.h"
#include "game/level/LevelRecord.h"
#include "game/level/levecompleted.h"

namespace game {

void LevelRun::fixedUpdate() {
    if (phase_ == Phase::Running) ++steps_;
}

void LevelRun::lateUpdate() {
    if (phase_ == Phase::Waiting) begin();
    if (phase_ == Phase::Running && completionPanel.get().activeInHierarchy()) finish();
}

void LevelRun::begin() {
    phase_ = Phase::Running;
    level_ = LevelsController::LevelNo;
    LevelManager& manager = levelManager.get();
    truck_ = lh::ObjectRef(&manager.player00.get());
    // The loaded cargo: the bodies of the truck's cargo groups that the level shows.
    for (auto& group : truck_.get().children()) {
        if (!group->activeSelf()) continue;
        for (auto& item : group->children())
            if (item->getComponent<lh::RigidBody>()) cargo_.emplace_back(item.get());
    }
    // The level's finish zone: of the finish zones the set-up left showing (the level object's
    // own, or a guidance route's), the nearest.
    std::vector<lh::Component*> live;
    engine().collectLiveComponents(live);
    float nearest = 0;
    for (lh::Component* c : live) {
        if (!dynamic_cast<levecompleted*>(c) && !dynamic_cast<Garagegetcrashedcar*>(c) &&
            !dynamic_cast<GETHELICOPTERLEVEL9*>(c))
            continue;
        const lh::Vec3 d = c->object().worldPosition() - truck_.get().worldPosition();
        const float dist = d.x * d.x + d.z * d.z;
        if (!finishZone_ || dist < nearest) {
            finishZone_ = lh::ObjectRef(&c->object());
            nearest = dist;
        }
    }
}

void LevelRun::finish() {
    phase_ = Phase::Finished;
    delivered_ = cargoOnBoard();
    const float seconds = elapsedSeconds();
    stars_ = LevelRecord::starsFor(delivered_, cargoLoaded(), seconds, parTime());
    LevelRecord best;
    if (level_ >= 1 && level_ <= 15) {
        best = LevelRecord::save(prefs(), level_, stars_, seconds);
        newBest_ = best.newBest;
    }
    std::string text = LevelRecord::starText(stars_) + "\n" + LevelRecord::formatTime(seconds) + "   cargo " +
                       std::to_string(delivered_) + "/" + std::to_string(cargoLoaded()) + "   recoveries " +
                       std::to_string(recoveries_);
    if (newBest_) text += "\nNEW BEST!";
    else if (best.bestTimeMs > 0) text += "\nbest " + LevelRecord::formatTime(best.bestTimeMs / 1000.0f);
    resultsText->text = text;
}

float LevelRun::elapsedSeconds() const { return static_cast<float>(steps_) * lh::Time::kFixedStep; }

float LevelRun::speedKmh() const {
    lh::Object* t = truck_.getIfAlive();
    auto* v = t ? t->getComponent<lh::VehicleController>() : nullptr;
    return v ? std::fabs(v->speedKmh()) : 0.0f;
}

float LevelRun::distanceToFinish() const {
    lh::Object* t = truck_.getIfAlive();
    lh::Object* z = finishZone_.getIfAlive();
    if (!t || !z) return -1;
    const lh::Vec3 d = z->worldPosition() - t->worldPosition();
    return std::sqrt(d.x * d.x + d.z * d.z);
}

int LevelRun::cargoOnBoard() const {
    lh::Object* t = truck_.getIfAlive();
    if (!t) return 0;
    const lh::Quat back = t->worldRotation().conjugate();
    int n = 0;
    for (const lh::ObjectRef& item : cargo_) {
        lh::Object* o = item.getIfAlive();
        if (!o || !o->activeInHierarchy()) continue;
        const lh::Vec3 p = back.rotate(o->worldPosition() - t->worldPosition());
        if (p.x >= bedMin.x && p.x <= bedMax.x && p.y >= bedMin.y && p.y <= bedMax.y && p.z >= bedMin.z &&
            p.z <= bedMax.z)
            ++n;
    }
    return n;
}

float LevelRun::parTime() const {
    return level_ >= 1 && level_ <= static_cast<int>(parTimes.size()) ? parTimes[static_cast<size_t>(level_ - 1)] : 0;
}

void LevelRun::reflect(lh::TypeBuilder<LevelRun>& t) {
    t.field("levelManager", &LevelRun::levelManager)
        .field("completionPanel", &LevelRun::completionPanel)
        .field("resultsText", &LevelRun::resultsText)
        .field("parTimes", &LevelRun::parTimes)
        .field("bedMin", &LevelRun::bedMin)
        .field("bedMax", &LevelRun::bedMax);
}

}  // namespace game
