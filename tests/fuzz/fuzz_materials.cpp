// SPDX-License-Identifier: MIT
// materials.json: any bytes end in the materials and textures that are sound, with one error
// line per one that is not.
#include <cstddef>
#include <cstdint>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/scene/AssetLibrary.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    lhfuzz::emptyScratch();
    std::ofstream(lhfuzz::scratchDir() / "materials.json", std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    lh::Log log;
    log.setEcho(false);
    lh::AssetLibrary assets;
    assets.load(lhfuzz::scratchDir(), log);
    return 0;
}
