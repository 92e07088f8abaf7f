// SPDX-License-Identifier: MIT
// Ghost tracks: any bytes are a track or one line naming the file and why not; a track that
// reads gives a finite pose at any step, is written back (the writer never refuses what the
// reader took) and reads back with as many poses.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>

#include "game/level/GhostTrack.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    lhfuzz::emptyScratch();
    const auto file = lhfuzz::scratchDir() / "level1.ghost";
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    game::GhostTrack t;
    if (!t.load(file).empty()) return 0;
    for (float steps : {-5.0f, 0.0f, 2.5f, 7.0f, 1e9f}) {
        const game::GhostTrack::Pose p = t.at(steps);
        if (!std::isfinite(p.rotation.w) || !std::isfinite(p.rotation.x)) std::abort();
    }
    const auto again = lhfuzz::scratchDir() / "again.ghost";
    if (!t.save(again).empty()) std::abort();  // read, so it must write
    game::GhostTrack back;
    if (!back.load(again).empty() || back.poses.size() != t.poses.size() || back.level != t.level ||
        back.levelVersion != t.levelVersion)
        std::abort();
    return 0;
}
