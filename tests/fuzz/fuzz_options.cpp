// SPDX-License-Identifier: MIT
// The options file writer: the player's settings.json of any bytes is read as a start reads it,
// an option is changed and the file written. The writer never crashes, never leaves its
// temporary file, and what it writes is a settings file the reader takes, holding the change.
// The engine is built once for the process; each input is a new config folder's file.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <system_error>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/PrivateFiles.h"
#include "engine/data/Settings.h"
#include "engine/runtime/EngineAssembly.h"
#include "engine/ui/OptionsSystem.h"
#include "tests/fuzz/FuzzSupport.h"

namespace {

const std::filesystem::path& configDir() {
    static const std::filesystem::path dir = lhfuzz::scratchDir() / "config";
    return dir;
}

lh::Engine& engine() {
    static std::unique_ptr<lh::Engine> e = [] {
        lh::EngineConfig c;
        c.assetsDir = lh::defaultAssetsDir();
        c.dataDir = lhfuzz::scratchDir() / "data";
        c.configDir = configDir();
        c.headless = true;
        c.logToStderr = false;
        auto made = std::make_unique<lh::Engine>(c);
        lh::assembleEngine(*made);
        return made;
    }();
    return *e;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    lh::Engine& e = engine();
    std::error_code ec;
    std::filesystem::remove_all(configDir(), ec);
    std::filesystem::create_directories(configDir(), ec);
    const auto file = configDir() / "settings.json";
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    auto& options = *e.subsystem<lh::OptionsSystem>();
    options.reload();
    options.set("audio.master", "0.5");
    e.log().clearMemory();
    if (std::filesystem::exists(file.string() + ".tmp")) std::abort();

    std::string text;
    if (!lh::PrivateFiles::readWhole(file, lh::Settings::kMaxFileBytes, text).ok) std::abort();
    if (!lh::Settings::readable(text)) std::abort();  // written, so it must read
    lh::Log log;
    log.setEcho(false);
    lh::Settings back;
    const std::vector<std::string> known = lh::OptionsSystem::settingKeys();
    if (!back.loadText(text, "written.json", log, &known) || back.getString("audio.master") != "0.5") std::abort();
    return 0;
}
