// SPDX-License-Identifier: MIT
// The run begins in the late update of the gameplay scene's first frame, after the level's row
// has shown the cargo, so the items counted as loaded are the ones on the truck at the start; the
// first physics step waits until then at every frame rate.
#include "game/level/LevelRun.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <fstream>
#include <map>
#include <ostream>
#include <sstream>
#include <system_error>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Version.h"
#include "engine/data/ChecksummedFile.h"
#include "engine/input/DrivingAxes.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/RoadLine.h"
#include "engine/physics/VehicleController.h"
#include "engine/ui/UiText.h"
#include "game/flow/LevelsController.h"
#include "game/flow/SavedProgress.h"
#include "game/level/LevelCatalogue.h"
#include "game/level/LevelManager.h"
#include "game/level/LevelSession.h"
#include "game/level/RunScore.h"

namespace game {

void LevelRun::start() {
    engine().holdFixedSteps();
    if (auto* events = engine().subsystem<LevelEvents>())
        listening_ = events->listen([this](const LevelEvent& e) { heard(e); });
}

void LevelRun::heard(const LevelEvent& event) {
    switch (event.kind) {
        case LevelEvent::Kind::Arrived:
            if (event.zone && event.zone == finishZone_.getIfAlive()) arrived();
            break;
        case LevelEvent::Kind::Completed: completed_ = true; break;
        case LevelEvent::Kind::Failed: failed_ = true; break;
    }
}

void LevelRun::fixedUpdate() {
    if (phase_ != Phase::Running) return;
    // The pose before this step is the pose after the steps counted so far.
    if (steps_ % GhostTrack::kEvery == 0)
        if (lh::Object* t = truck_.getIfAlive()) path_.poses.push_back({t->worldPosition(), t->worldRotation()});
    ++steps_;
}

void LevelRun::lateUpdate() {
    if (phase_ == Phase::Waiting) begin();
    if (ended()) return;
    // A finish or failure told during the frame ends the run here, after the frame's physics
    // steps, so the recording holds every step that was driven.
    if (completed_) end(Phase::Won);
    else if (failed_) end(Phase::Lost);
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
    // The level's finish zone: of the finish zones the set-up left in play (the level object's
    // own, or a guidance route's), the nearest. Its arrival times the run.
    if (auto* events = engine().subsystem<LevelEvents>())
        finishZone_ = lh::ObjectRef(events->nearestFinishZone(truck_.get().worldPosition()));

    auto* axes = engine().subsystem<lh::DrivingAxes>();
    if (!axes) return;
    auto* session = engine().subsystem<LevelSession>();
    if (session && session->replay) {
        recording_ = std::move(*session->replay);
        session->replay.reset();
        replaying_ = true;
        recording_.play(*axes);
        // The step after the last recorded one sees the pose the recording ended in.
        tap_ = axes->addStepTap([this](const lh::DrivingInput&) {
            if (++replayStep_ == recording_.steps.size() + 1) {
                if (!haveFinalPose_) snapshot(steps_ - 1);
                replayDone_ = true;
            }
        });
        if (recording_.steps.empty()) {
            snapshot(steps_);
            replayDone_ = true;
        }
    } else {
        recording_.level = level_;
        recording_.levelVersion = levelDataVersion(engine().config().assetsDir);
        recording_.gameVersion = gameVersion();
        tap_ = recording_.record(*axes);
        // Room for five minutes of driving (50 physics steps a second), so a running level does not
        // grow them as it goes.
        constexpr std::size_t kFiveMinutesOfSteps = std::size_t{5} * 60 * 50;
        recording_.steps.reserve(kFiveMinutesOfSteps);
        path_.poses.reserve(kFiveMinutesOfSteps / GhostTrack::kEvery);
        path_.level = level_;
        path_.levelVersion = recording_.levelVersion;
    }
}

void LevelRun::arrived() {
    if (phase_ != Phase::Running) return;
    phase_ = Phase::Arrived;
    delivered_ = cargoOnBoard();
    snapshot(steps_);
}

void LevelRun::snapshot(long steps) {
    haveFinalPose_ = true;
    finalSteps_ = steps;
    finalCargo_ = cargoOnBoard();
    if (lh::Object* t = truck_.getIfAlive()) {
        finalPosition_ = t->worldPosition();
        finalAngles_ = t->worldRotation().eulerAngles();
    }
}

void LevelRun::end(Phase how) {
    if (how == Phase::Won && phase_ == Phase::Running) arrived();  // finished at another zone than the run's
    phase_ = how;
    stopRecording();
    if (how == Phase::Lost) {
        saveRecordFile();
        return;
    }
    const float seconds = elapsedSeconds();
    stars_ = RunScore::starsFor(delivered_, cargoLoaded(), seconds, parTime());
    // A replay shows how the recorded run went against the records, but never writes them.
    SavedProgress progress(engine());
    SavedProgress::Best best;
    // Every level of the level catalogue keeps its record.
    const bool kept = LevelCatalogue::of(engine()).find(level_) != nullptr;
    if (kept && replaying_) {
        best = progress.best(level_);
    } else if (kept) {
        // The ghost ends where the truck stands now.
        if (lh::Object* t = truck_.getIfAlive()) path_.poses.push_back({t->worldPosition(), t->worldRotation()});
        best = progress.recordFinish(level_, stars_, seconds, recording_, path_);
        newBest_ = best.newBest;
    }
    saveRecordFile();
    std::string text = lh::format(tr("%s   cargo %d/%d   recoveries %d"), RunScore::formatTime(seconds), delivered_,
                                  cargoLoaded(), recoveries());
    if (newBest_) text += "\n" + std::string(tr("NEW BEST!"));
    else if (best.bestTimeMs > 0)
        text += "\n" + lh::format(tr("best %s"), RunScore::formatTime(static_cast<float>(best.bestTimeMs) / 1000.0f));
    resultsText->translate = false;  // put together from translated parts
    starsText->text = RunScore::starText(stars_);
    resultsText->text = text;
}

void LevelRun::onDestroy() {
    if (auto* events = engine().subsystem<LevelEvents>(); events && listening_) events->stopListening(listening_);
    listening_ = 0;
    stopRecording();
    saveRecordFile();  // a run left unfinished (the window closed, a headless run's last frame)
}

void LevelRun::stopRecording() {
    auto* axes = engine().subsystem<lh::DrivingAxes>();
    if (!axes) return;
    if (tap_) axes->removeStepTap(tap_);
    tap_ = 0;
    if (replaying_) axes->stepSource = nullptr;
}

void LevelRun::saveRecordFile() {
    auto* session = engine().subsystem<LevelSession>();
    if (!session || session->recordFile.empty() || replaying_ || recordSaved_ || phase_ == Phase::Waiting) return;
    recordSaved_ = true;
    const std::string error = session->saveRecording(recording_);
    if (!error.empty()) engine().log().error("replay: " + error);
}

float LevelRun::elapsedSeconds() const {
    return static_cast<float>(haveFinalPose_ && phase_ != Phase::Running ? finalSteps_ : steps_) * lh::Time::kFixedStep;
}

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
    const float straight = std::sqrt(d.x * d.x + d.z * d.z);
    // Along the road while the truck is on it; off the road (or on a level without a road line)
    // the straight line is all that can be said.
    if (const lh::RoadLine* line = lh::RoadLine::live(engine().scenes().active())) {
        const lh::RoadLine::Place truck = line->locate(t->worldPosition());
        const lh::RoadLine::Place finish = line->locate(z->worldPosition());
        if (finish.distance <= line->width) {
            if (truck.distance <= line->width) return std::max(straight, finish.along - truck.along);
            // On the shared start road, before the level's road begins.
            if (truck.along <= 0 && truck.distance < 40) return truck.distance + finish.along;
        }
    }
    return straight;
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
    if (!parTimes.empty())
        return level_ >= 1 && level_ <= static_cast<int>(parTimes.size()) ? parTimes[static_cast<size_t>(level_ - 1)]
                                                                          : 0;
    const LevelCatalogue::Level* level = LevelCatalogue::of(engine()).find(level_);
    return level ? level->par : 0;
}

lh::Vec3 LevelRun::finalPosition() const {
    if (haveFinalPose_) return finalPosition_;
    lh::Object* t = truck_.getIfAlive();
    return t ? t->worldPosition() : lh::Vec3{};
}

lh::Vec3 LevelRun::finalAngles() const {
    if (haveFinalPose_) return finalAngles_;
    lh::Object* t = truck_.getIfAlive();
    return t ? t->worldRotation().eulerAngles() : lh::Vec3{};
}

std::string LevelRun::resultLine() const {
    const int cargo = phase_ == Phase::Won ? delivered_ : (haveFinalPose_ ? finalCargo_ : cargoOnBoard());
    char buf[160];
    const double s = static_cast<double>(haveFinalPose_ ? finalSteps_ : steps_) * lh::Time::kFixedStep;
    if (phase_ == Phase::Won)
        std::snprintf(buf, sizeof buf, "level %d: won in %.2f s, cargo %d/%d, %d stars, recoveries %d", level_, s,
                      cargo, cargoLoaded(), stars_, recoveries());
    else
        std::snprintf(buf, sizeof buf, "level %d: %s %.2f s, cargo %d/%d, recoveries %d", level_,
                      phase_ == Phase::Lost ? "lost after" : "not finished after", s, cargo, cargoLoaded(),
                      recoveries());
    return buf;
}

std::string LevelRun::poseLine() const {
    const lh::Vec3 p = finalPosition(), a = finalAngles();
    char buf[200];
    std::snprintf(buf, sizeof buf, "final pose %.9g %.9g %.9g %.9g %.9g %.9g", static_cast<double>(p.x),
                  static_cast<double>(p.y), static_cast<double>(p.z), static_cast<double>(a.y),
                  static_cast<double>(a.x), static_cast<double>(a.z));
    return buf;
}

std::string LevelRun::levelDataVersion(const std::filesystem::path& assetsDir) {
    static std::map<std::string, std::string> cache;
    auto [it, fresh] = cache.try_emplace(assetsDir.string());
    if (!fresh) return it->second;
    // Everything the gameplay scene is built from: the scene, its prefabs (the levels, their own
    // ground's pictures and the level catalogue among them) and the materials, in a fixed order.
    std::vector<std::filesystem::path> files = {assetsDir / "scenes" / "gameplay.json", assetsDir / "materials.json"};
    std::error_code ec;
    for (auto i = std::filesystem::recursive_directory_iterator(assetsDir / "prefabs", ec);
         !ec && i != std::filesystem::recursive_directory_iterator(); i.increment(ec))
        if (i->is_regular_file(ec) && (i->path().extension() == ".json" || i->path().extension() == ".png"))
            files.push_back(i->path());
    std::sort(files.begin() + 2, files.end());
    uint64_t h = lh::ChecksummedFile::hash("");
    for (const auto& f : files) {
        std::ifstream in(f, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        h = lh::ChecksummedFile::hash(std::filesystem::relative(f, assetsDir, ec).generic_string() + "\n" + text.str(),
                                      h);
    }
    char buf[24];
    std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(h));
    it->second = buf;
    return it->second;
}

// The build's version, so a replay made by another release of the game is refused.
std::string LevelRun::gameVersion() { return lh::gameVersion(); }

int LevelRun::playHeadless(lh::Engine& engine, int fps, int maxFrames, std::ostream& out) {
    const float frame = 1.0f / static_cast<float>(fps);
    engine.frame(frame);
    lh::Object* o = engine.scenes().find("/LevelRun");
    LevelRun* run = o ? o->getComponent<LevelRun>() : nullptr;
    if (!run) {
        out << "no level run in the gameplay scene\n";
        return 1;
    }
    // Without a frame count: until the run ends, or for ten seconds after a replay's last step
    // while the finish is still on its way, or ten minutes of driving at most.
    long limit = maxFrames >= 0 ? maxFrames : static_cast<long>(fps) * 600;
    long grace = static_cast<long>(fps) * 10;
    for (long f = 1; f < limit && !run->ended() && !engine.quitRequested(); ++f) {
        if (run->replayFinished() && (run->phase() != Phase::Arrived || --grace <= 0)) break;
        engine.frame(frame);
    }
    out << run->resultLine() << "\n" << run->poseLine() << "\n";
    return 0;
}

void LevelRun::reflect(lh::TypeBuilder<LevelRun>& t) {
    t.field("levelManager", &LevelRun::levelManager)
        .field("starsText", &LevelRun::starsText)
        .field("resultsText", &LevelRun::resultsText)
        .field("parTimes", &LevelRun::parTimes)
        .field("bedMin", &LevelRun::bedMin)
        .field("bedMax", &LevelRun::bedMax)
        .field("recovery", &LevelRun::recovery);
}

int LevelRun::recoveries() const {
    const lh::VehicleRecovery* r = recovery.getIfAlive();
    return recoveries_ + (r ? r->recoveries : 0);
}

}  // namespace game
