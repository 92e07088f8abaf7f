// SPDX-License-Identifier: MIT
// A real engine for tests: a fresh temporary data folder, the game's assets (or another assets
// folder), the platform and the game registered, and small scenes built from JSON text.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/data/SceneLoader.h"
#include "engine/runtime/EngineAssembly.h"
#include "game/Game.h"
#include "tests/TempDir.h"

namespace lhtest {

class TestEngine {
public:
    // `platform` (it must outlive the engine): the system the engine runs on; null, a headless one.
    explicit TestEngine(std::map<std::string, std::string> settings = {}, bool registerGame = true,
                        std::filesystem::path assetsDir = {}, lh::Platform* platform = nullptr)
        : dir_(makeTempDir()) {
        lh::EngineConfig c;
        c.platform = platform;
        c.assetsDir = assetsDir.empty() ? lh::defaultAssetsDir() : std::move(assetsDir);
        c.dataDir = dir_;
        c.headless = true;
        c.logToStderr = false;
        c.settingOverrides = std::move(settings);
        engine_ = std::make_unique<lh::Engine>(c);
        lh::assembleEngine(*engine_);
        if (registerGame) game::registerGame(*engine_);
        // Statics outlive an engine: every test starts as a fresh process would.
        engine_->registry().restoreLaunchValues();
        for (auto& reset : engine_->launchValueResets) reset();
    }
    ~TestEngine() {
        engine_.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

    lh::Engine& engine() { return *engine_; }
    lh::Engine* operator->() { return engine_.get(); }
    const std::filesystem::path& dataDir() const { return dir_; }

    // Reads a scene from JSON text and makes it the active scene; returns the error, or "".
    std::string loadScene(const std::string& json, int buildIndex = 99) {
        auto r = lh::loadSceneText(*engine_, json, "test-scene.json", buildIndex);
        if (!r.scene) return r.error;
        engine_->scenes().activate(std::move(r.scene));
        return {};
    }
    lh::Object* find(const std::string& path) { return engine_->scenes().find(path); }
    void frames(int n, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < n; ++i) engine_->frame(dt);
    }
    void run(float seconds, float dt = 1.0f / 60.0f) { frames(static_cast<int>(seconds / dt + 0.5f), dt); }

private:
    std::filesystem::path dir_;
    std::unique_ptr<lh::Engine> engine_;
};

}  // namespace lhtest
