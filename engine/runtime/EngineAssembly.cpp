// SPDX-License-Identifier: MIT
// A running engine put together: the engine's services, then every engine subsystem in frame
// order, then the wiring between subsystems that must not know each other.
#include "engine/runtime/EngineAssembly.h"

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <system_error>

#include "engine/ads/AdsModule.h"
#include "engine/ads/AdsSystem.h"
#include "engine/audio/AudioModule.h"
#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Platform.h"
#include "engine/core/SceneManager.h"
#include "engine/data/SceneLoader.h"
#include "engine/data/Settings.h"
#include "engine/input/InputModule.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/runtime/SoundListener.h"
#include "engine/scene/AssetLibrary.h"
#include "engine/scene/SceneModule.h"
#include "engine/services/OpenUrl.h"
#include "engine/services/ServicesModule.h"
#include "engine/store/Prefs.h"
#include "engine/ui/OptionsSystem.h"
#include "engine/ui/Toast.h"
#include "engine/ui/UiModule.h"
#include "engine/ui/UiSystem.h"

namespace lh {

std::filesystem::path defaultAssetsDir(const std::filesystem::path& programFolder) {
    if (const char* a = std::getenv("LONGHAUL_ASSETS"); a && *a) return a;
#ifdef LONGHAUL_RELATIVE_ASSETS
    // An installed game: the assets sit at a fixed place relative to the binary (../share/longhaul),
    // wherever the whole tree was installed or moved to.
    std::error_code ec;
    if (!programFolder.empty()) {
        auto installed = (programFolder / LONGHAUL_RELATIVE_ASSETS).lexically_normal();
        if (std::filesystem::is_regular_file(installed / "scenes" / "build.json", ec)) return installed;
    }
#else
    (void)programFolder;
#endif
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
    // everywhere (the render scale, the shadow map's size, how long simulated adverts stay up).
    std::vector<std::string> known = settings->keys();
    for (const char* optional : {"render.scale", "render.shadowMapSize", "ads.showSeconds", "net2.showSeconds"})
        known.emplace_back(optional);
    // The player's options, which the options menu writes there.
    for (const std::string& option : OptionsSystem::settingKeys()) known.push_back(option);
    const auto& userDir = config.configDir.empty() ? config.dataDir : config.configDir;
    settings->loadFile(userDir / "settings.json", engine.log(), false, &known);
    for (auto& [k, v] : config.settingOverrides) settings->set(k, v);
    auto prefs = std::make_shared<Prefs>(config.dataDir / "prefs.db", engine.log());
    auto assets = std::make_shared<AssetLibrary>();
    assets->load(config.assetsDir, engine.log());
    engine.installServices(std::move(settings), std::move(prefs), std::move(assets));
    // The player's language option, else the system's languages.
    engine.translations().setFolder(config.assetsDir / "locale");
    engine.translations().choose(engine.settings().getString("ui.language"), engine.platform().preferredLanguages(),
                                 engine.log());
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

void assembleEngine(Engine& engine, const RendererInstaller& addRenderer) {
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
        // Menus and controls are laid out clear of the banner.
        ui->bannerArea = [&engine]() -> std::optional<ScreenRect> {
            auto* ads = engine.subsystem<AdsSystem>();
            if (!ads) return std::nullopt;
            const float w = static_cast<float>(engine.input().screenWidth);
            const float h = static_cast<float>(engine.input().screenHeight);
            const float s = ads::BannerView::pointScale(w, h);
            for (const auto& banner : ads->mobileAds().bannerViews()) {
                if (!banner || !banner->isVisible()) continue;
                const auto f = banner->frameOn(static_cast<int>(w / s), static_cast<int>(h / s));
                const float x0 = static_cast<float>(f.x) * s, top = static_cast<float>(f.y) * s;
                return ScreenRect{x0, h - top - static_cast<float>(f.height) * s, x0 + static_cast<float>(f.width) * s,
                                  h - top};
            }
            return std::nullopt;
        };
        // Escape or the pad's B over a full-screen advert is its close button.
        ui->closeAdvert = [&engine] {
            auto* ads = engine.subsystem<AdsSystem>();
            if (!ads) return;
            if (ads->mobileAds().interstitialOnScreen()) ads->mobileAds().closeInterstitial();
            else if (ads->net2().interstitialOnScreen()) ads->net2().closeInterstitial();
        };
    }
    // A link that could not be opened says so on screen, not only in the log.
    if (auto* links = engine.subsystem<OpenUrl>())
        links->failed = [&engine](const std::string&) {
            if (auto* toast = engine.subsystem<Toast>())
                toast->show(
                    std::string(engine.translations().tr("The link could not be opened: no web browser answered")), 4);
        };
    installSoundListener(engine);
}

}  // namespace lh
