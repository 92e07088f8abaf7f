// SPDX-License-Identifier: MIT
// Registers the components of the game's level subsystem and the services they share.
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "game/Game.h"
#include "game/level/Autopilot.h"
#include "game/level/Checkpoint.h"
#include "game/level/CheckpointController.h"
#include "game/level/DrivingDisplay.h"
#include "game/level/GETHELICOPTERLEVEL9.h"
#include "game/level/Garagegetcrashedcar.h"
#include "game/level/GetArrowPosition.h"
#include "game/level/LevelBrief.h"
#include "game/level/LevelCatalogue.h"
#include "game/level/LevelEvents.h"
#include "game/level/LevelFail.h"
#include "game/level/LevelGhost.h"
#include "game/level/LevelManager.h"
#include "game/level/LevelRun.h"
#include "game/level/LevelSession.h"
#include "game/level/LookAtTargetController.h"
#include "game/level/generatesmoke.h"
#include "game/level/getrucklevelfail.h"
#include "game/level/levecompleted.h"

namespace game {

void registerLevel(lh::Engine& engine) {
    lh::ComponentRegistry& r = engine.registry();
    r.add<LevelManager>("LevelManager", &LevelManager::reflect);
    r.add<levecompleted>("levecompleted", &levecompleted::reflect);
    r.add<Garagegetcrashedcar>("Garagegetcrashedcar", &Garagegetcrashedcar::reflect);
    r.add<GETHELICOPTERLEVEL9>("GETHELICOPTERLEVEL9", &GETHELICOPTERLEVEL9::reflect);
    r.add<LevelFail>("LevelFail", &LevelFail::reflect);
    r.add<getrucklevelfail>("getrucklevelfail", &getrucklevelfail::reflect);
    r.add<GetArrowPosition>("GetArrowPosition", &GetArrowPosition::reflect);
    r.add<Checkpoint>("Checkpoint", &Checkpoint::reflect);
    r.add<CheckpointController>("CheckpointController", &CheckpointController::reflect);
    r.add<LookAtTargetController>("LookAtTargetController", &LookAtTargetController::reflect);
    r.add<generatesmoke>("generatesmoke", &generatesmoke::reflect);
    r.add<LevelRun>("LevelRun", &LevelRun::reflect);
    r.add<DrivingDisplay>("DrivingDisplay", &DrivingDisplay::reflect);
    r.add<LevelGhost>("LevelGhost", &LevelGhost::reflect);
    r.add<LevelBrief>("LevelBrief", &LevelBrief::reflect);
    r.add<Autopilot>("Autopilot", &Autopilot::reflect);
    // The level catalogue is read once per assets folder; each engine's log says what was wrong with it.
    for (const std::string& error : LevelCatalogue::of(engine).errors()) engine.log().error(error);

    // What the finish and failure zones tell the run and the autopilot, and what the command
    // line asks of them.
    engine.addSubsystem<LevelEvents>(engine.log());
    engine.addSubsystem<LevelSession>();
}

}  // namespace game
