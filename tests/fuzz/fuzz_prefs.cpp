// SPDX-License-Identifier: MIT
// A saved-progress file of any bytes: the store opens (moving a damaged file aside), reads,
// writes and lists keys, and never crashes or reports a sanitizer fault.
#include <cstddef>
#include <cstdint>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/store/Prefs.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    lhfuzz::emptyScratch();
    const auto file = lhfuzz::scratchDir() / "prefs.db";
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    lh::Log log;
    log.setEcho(false);
    {
        lh::Prefs prefs(file, log);
        (void)prefs.getInt("Level2", -1);
        for (const auto& key : prefs.keys()) (void)prefs.getInt(key, -1);
        prefs.setInt("Level3", 1);
        prefs.deleteKey("Level4");
        (void)prefs.hasKey("Level3");
    }
    // What the first open left behind must open again.
    lh::Prefs again(file, log);
    (void)again.getInt("Level3", -1);
    return 0;
}
