#include "engine/runtime/SoundCues.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/VehicleController.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiSystem.h"

namespace lh {

namespace {
VehicleController* playerVehicle(Engine& engine) {
    Object* o = engine.scenes().findWithTag("Player");
    if (!o) return nullptr;
    auto* v = o->getComponent<VehicleController>();
    return v && v->isActiveAndEnabled() && v->playerControlled ? v : nullptr;
}
}  // namespace

void wireSoundCues(Engine& engine) {
    auto* audio = engine.subsystem<AudioSystem>();
    if (!audio) return;  // headless: no sound
    if (auto* ui = engine.subsystem<UiSystem>()) ui->clickListeners.push_back([audio](UiButton&) { audio->click(); });
    audio->engineSound = [&engine] {
        VehicleController* v = playerVehicle(engine);
        // The engine is quiet while the game is paused (time stopped) and off the road (menus).
        return EngineSound{v != nullptr && engine.time().scale() > 0, v ? v->speedKmh() : 0.0f};
    };
}

}  // namespace lh
