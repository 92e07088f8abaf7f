// The platform the game runs on: every engine subsystem, installed in frame order.
#include "engine/Platform.h"

namespace lh {

void installPlatform(Engine& engine) {
    installInput(engine);
    installPhysics(engine);
    installRender(engine);
    installUi(engine);
    installAudio(engine);
    installServices(engine);
    installAds(engine);
}

}  // namespace lh
