// SPDX-License-Identifier: MIT
// Settings files: any bytes merge some keys or give error lines; reading every key back as each
// type never goes wrong either.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/data/Settings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::vector<std::string> known = {"ads.fill",    "ads.latency", "screen.width", "screen.height",
                                                   "net2.sdkKey", "store.url",   "render.scale"};
    const std::string text(reinterpret_cast<const char*>(data), size);
    lh::Log log;
    log.setEcho(false);
    lh::Settings settings;
    settings.loadText(text, "fuzz.json", log);
    lh::Settings checked;
    checked.loadText(text, "fuzz.json", log, &known);
    for (const std::string& key : settings.keys()) {
        double d = 0;
        (void)settings.getNumber(key, 0.5);
        (void)settings.getInt(key, 7);
        (void)settings.getBool(key, false);
        (void)lh::Settings::parseNumber(settings.getString(key), d, true);
        (void)lh::Settings::isSecret(key);
    }
    return 0;
}
