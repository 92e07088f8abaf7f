// Installs the ui subsystem and registers its components.
#include "engine/Platform.h"
#include "engine/core/Engine.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/ui/ImmediateGui.h"
#include "engine/ui/SplashScreen.h"

namespace lh {

void installUi(Engine& engine) {
    ComponentRegistry& r = engine.registry();
    engine.addSubsystem<ImmediateGui>(engine);
    r.add<SplashScreen>("SplashScreen", &SplashScreen::reflect);
}

}  // namespace lh
