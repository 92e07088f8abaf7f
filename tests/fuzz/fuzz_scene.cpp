// SPDX-License-Identifier: MIT
// Scene files: any bytes become a scene of the game's components or one error line naming the
// file, object and field. The engine with the game registered is built once for the process.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/data/SceneLoader.h"
#include "engine/runtime/EngineAssembly.h"
#include "game/Game.h"
#include "tests/fuzz/FuzzSupport.h"

static lh::Engine& engine() {
    static std::unique_ptr<lh::Engine> e = [] {
        lh::EngineConfig c;
        c.assetsDir = lh::defaultAssetsDir();
        c.dataDir = lhfuzz::scratchDir();
        c.headless = true;
        c.logToStderr = false;
        auto made = std::make_unique<lh::Engine>(c);
        lh::assembleEngine(*made);
        game::registerGame(*made);
        return made;
    }();
    return *e;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    lh::Engine& e = engine();
    lh::SceneLoadResult r =
        lh::loadSceneText(e, std::string(reinterpret_cast<const char*>(data), size), "fuzz.json", 99);
    r.scene.reset();
    e.log().clearMemory();
    return 0;
}
