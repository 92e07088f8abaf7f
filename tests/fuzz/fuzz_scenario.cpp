// SPDX-License-Identifier: MIT
// Scenario files: any text passes or fails with a line number and a message, against the real
// game; a scenario may run 120 frames in all, so no input holds the fuzzer for long.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/runtime/EngineAssembly.h"
#include "engine/scenario/ScenarioRunner.h"
#include "game/Game.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const lh::EngineSetup setup = [](lh::Engine& e) {
        lh::assembleEngine(e);
        game::registerGame(e);
    };
    lh::ScenarioOptions options;
    options.assetsDir = lh::defaultAssetsDir();
    options.maxFrames = 120;
    const lh::ScenarioResult r =
        lh::runScenarioText(std::string(reinterpret_cast<const char*>(data), size), setup, options);
    if (!r.passed && r.message.empty()) __builtin_trap();  // a failure always says what went wrong
    return 0;
}
