// SPDX-License-Identifier: MIT
// Replay files: any bytes are a recording or one line naming the file and why not; a recording
// that reads is written back (the writer never refuses what the reader took) and reads back the
// same, step for step.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>

#include "engine/input/InputRecording.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    lhfuzz::emptyScratch();
    const auto file = lhfuzz::scratchDir() / "level1.replay";
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    lh::InputRecording r;
    if (!r.load(file).empty()) return 0;
    (void)r.checkMatches(1, "0123456789abcdef", "1.0");
    const auto again = lhfuzz::scratchDir() / "again.replay";
    if (!r.save(again).empty()) std::abort();  // read, so it must write
    lh::InputRecording back;
    if (!back.load(again).empty() || back.level != r.level || back.levelVersion != r.levelVersion ||
        back.gameVersion != r.gameVersion || back.steps.size() != r.steps.size())
        std::abort();
    for (std::size_t i = 0; i < r.steps.size(); ++i)
        if (back.steps[i].steer != r.steps[i].steer || back.steps[i].throttle != r.steps[i].throttle ||
            back.steps[i].brake != r.steps[i].brake || back.steps[i].handbrake != r.steps[i].handbrake)
            std::abort();
    return 0;
}
