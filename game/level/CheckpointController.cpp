// SPDX-License-Identifier: MIT
// Only the current checkpoint is shown and listened to, so entering any other does nothing, and
// several bodies entering in one step move the chain on once: the first notification removes the
// handler before the next arrives.
#include "game/level/CheckpointController.h"

#include "engine/core/Object.h"
#include "engine/data/TypeBuilder.h"

namespace game {

void CheckpointController::start() {
    if (CheckpointsList.empty()) return;
    for (const auto& cp : CheckpointsList) cp->object().setActive(false);
    CheckpointId = 0;
    SetCurrentCheckpoint(CheckpointsList[0]);
}

void CheckpointController::SetCurrentCheckpoint(const lh::ComponentRef<Checkpoint>& next) {
    if (Checkpoint* current = CurrentCheckpoint.getIfAlive()) {
        current->object().setActive(false);
        current->CheckpointActivated.remove(handlerToken_);
        handlerToken_ = 0;
    }
    CurrentCheckpoint = next;
    // The handler holds a handle, not the controller: a checkpoint outliving its controller
    // then calls nothing.
    lh::ComponentRef<CheckpointController> self(this, "CheckpointController");
    handlerToken_ = next->CheckpointActivated.add([self] {
        if (CheckpointController* c = self.getIfAlive()) c->CheckpointActivated();
    });
    Arrow->Target = lh::ObjectRef(&next->object(), "LookAtTargetController.Target");
    next->object().setActive(true);
}

void CheckpointController::CheckpointActivated() {
    ++CheckpointId;
    if (CheckpointId < CheckpointsList.size()) {
        SetCurrentCheckpoint(CheckpointsList[CheckpointId]);
        return;
    }
    // The chain is finished; the last checkpoint stays recorded as the current one.
    Checkpoint& last = CurrentCheckpoint.get();
    last.object().setActive(false);
    last.CheckpointActivated.remove(handlerToken_);
    handlerToken_ = 0;
    Arrow->object().setActive(false);
}

void CheckpointController::reflect(lh::TypeBuilder<CheckpointController>& t) {
    t.field("CheckpointsList", &CheckpointController::CheckpointsList).field("Arrow", &CheckpointController::Arrow);
}

}  // namespace game
