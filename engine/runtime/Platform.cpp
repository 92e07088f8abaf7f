// The platform the game runs on: the engine's services, then every engine subsystem in frame
// order, then the wiring between subsystems that must not know each other.
#include "engine/runtime/Platform.h"

#include <cstdlib>
#include <memory>

#include "engine/ads/AdsModule.h"
#include "engine/ads/AdsSystem.h"
#include "engine/audio/AudioModule.h"
#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/data/SceneLoader.h"
#include "engine/data/Settings.h"
#include "engine/input/InputModule.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/runtime/SoundCues.h"
#include "engine/scene/AssetLibrary.h"
#include "engine/scene/SceneModule.h"
#include "engine/services/ServicesModule.h"
#include "engine/store/Prefs.h"
#include "engine/ui/UiModule.h"
#include "engine/ui/UiSystem.h"

namespace lh {

std::filesystem::path defaultAssetsDir() {
    if (const char* a = std::getenv("LONGHAUL_ASSETS"); a && *a) return a;
    return std::filesystem::path(LONGHAUL_SOURCE_DIR) / "assets";
}

namespace {

// A side of the headless screen; nothing or nonsense keeps the default, a mistake with a warning.
int screenSide(Engine& engine, const std::string& key, int fallback) {
    constexpr int kLargest = 16384;
    if (!engine.settings().has(key)) return fallback;
    const int value = engine.settings().getInt(key, 0);
    if (value >= 1 && value <= kLargest) return value;
    engine.log().warning(key + " is \"" + engine.settings().getString(key) + "\"; using " + std::to_string(fallback) +
                         " (it must be a whole number of pixels from 1 to " + std::to_string(kLargest) + ")");
    return fallback;
}

void readScreenSize(Engine& engine) {
    engine.input().screenWidth = screenSide(engine, "screen.width", 1280);
    engine.input().screenHeight = screenSide(engine, "screen.height", 720);
}

void installServicesInto(Engine& engine) {
    const EngineConfig& config = engine.config();
    auto settings = std::make_shared<Settings>();
    settings->loadFile(config.assetsDir / "settings.json", engine.log(), true);
    // The player's file may set what the game's file sets, and the settings that are optional
    // everywhere (the render scale, how long simulated adverts stay up).
    std::vector<std::string> known = settings->keys();
    for (const char* optional : {"render.scale", "ads.showSeconds", "net2.showSeconds"}) known.emplace_back(optional);
    settings->loadFile(config.dataDir / "settings.json", engine.log(), false, &known);
    for (auto& [k, v] : config.settingOverrides) settings->set(k, v);
    auto prefs = std::make_shared<Prefs>(config.dataDir / "prefs.db", engine.log());
    auto assets = std::make_shared<AssetLibrary>();
    assets->load(config.assetsDir, engine.log());
    engine.installServices(std::move(settings), std::move(prefs), std::move(assets));
    readScreenSize(engine);
    // A process start reads the screen size and the assets afresh; prefs and settings are kept.
    engine.relaunchResets.push_back([&engine] {
        readScreenSize(engine);
        engine.assets().load(engine.config().assetsDir, engine.log());
    });
    installSceneFiles(engine);
    engine.scenes().readBuildList(config.assetsDir / "scenes" / "build.json");
}

}  // namespace

void installPlatform(Engine& engine, const RendererInstaller& addRenderer) {
    installServicesInto(engine);
    installInput(engine);
    installPhysics(engine);
    installScene(engine);
    if (addRenderer) addRenderer(engine);
    installUi(engine);
    installAudio(engine);
    installServices(engine);
    installAds(engine);

    // A full-screen advert takes the pointer from the menus underneath.
    if (auto* ui = engine.subsystem<UiSystem>()) {
        ui->advertOnScreen = [&engine] {
            auto* ads = engine.subsystem<AdsSystem>();
            return ads && (ads->mobileAds().interstitialOnScreen() || ads->net2().interstitialOnScreen());
        };
    }
    wireSoundCues(engine);
}

}  // namespace lh
