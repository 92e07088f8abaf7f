// Installs the ui subsystem and registers its components.
#include "engine/Platform.h"
#include "engine/core/Engine.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/ui/ImmediateGui.h"
#include "engine/ui/SplashScreen.h"
#include "engine/ui/Toast.h"

namespace lh {

void installUi(Engine& engine) {
    ComponentRegistry& r = engine.registry();
    engine.addSubsystem<ImmediateGui>(engine);
    engine.addSubsystem<Toast>(engine);  // notes drawn over the GUI
    r.add<SplashScreen>("SplashScreen", &SplashScreen::reflect);
}

}  // namespace lh
