// SPDX-License-Identifier: MIT
// A checkpoint chain: one checkpoint shown at a time, the pointer turned towards it, and entering
// it moves the chain on to the next; after the last one nothing is shown and the pointer goes.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Refs.h"
#include "engine/data/TypeBuilder.h"
#include "game/level/Checkpoint.h"
#include "game/level/LookAtTargetController.h"

namespace game {

class CheckpointController : public lh::Component {
public:
    lh::RefList<lh::ComponentRef<Checkpoint>> CheckpointsList;  // in the order they are to be reached
    lh::ComponentRef<LookAtTargetController> Arrow;

    void start() override;

    // Read-only views for tools and tests.
    Checkpoint* currentCheckpoint() const { return CurrentCheckpoint.getIfAlive(); }
    int checkpointId() const { return CheckpointId; }

    static void reflect(lh::TypeBuilder<CheckpointController>& t);

private:
    void SetCurrentCheckpoint(const lh::ComponentRef<Checkpoint>& next);
    void CheckpointActivated();

    lh::ComponentRef<Checkpoint> CurrentCheckpoint;
    int CheckpointId = 0;
    int handlerToken_ = 0;  // our handler on CurrentCheckpoint's notification, 0 when none
};

}  // namespace game
