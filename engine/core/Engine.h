// SPDX-License-Identifier: MIT
// The engine context: every service a component reaches (time, scenes, prefs, settings, log,
// registry, assets, input, audio, subsystems) and the frame. There is no global engine: a
// component reaches it through its object's scene.
//
// The engine itself is the kernel: the frame, the object lifecycle, scenes, the registry and the
// subsystem list. Settings, prefs and assets come from the layers above and are installed into
// their slots by the runtime (engine/runtime/EngineAssembly.h) before the first launch. The
// system it runs on is its Platform (engine/core/Platform.h), given in the config.
#pragma once

#include <array>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Time.h"
#include "engine/core/Translations.h"

namespace lh {

class AssetLibrary;
class Audio;
class Component;
class ComponentRegistry;
class Input;
class Object;
class Platform;
class Prefs;
class SceneManager;
class Settings;
class Subsystem;
struct ScenarioHooks;

struct EngineConfig {
    std::filesystem::path assetsDir;  // holds scenes/, materials/, settings.json
    std::filesystem::path dataDir;    // prefs, log, user settings
    bool headless = true;
    bool logToStderr = true;
    // Whether the log keeps this run's lines in memory (Log::lines), as tests and scenarios count
    // them; the game's own runs do not, so their memory does not grow with the log.
    bool keepLogLines = true;
    std::map<std::string, std::string> settingOverrides;
    std::filesystem::path configDir;  // user settings when not in dataDir (empty: dataDir)
    std::filesystem::path stateDir;   // the log when not in dataDir (empty: dataDir)
    // The system the engine runs on; it must outlive the engine. Null: a HeadlessPlatform of the
    // engine's own (no windows, fonts, browser or clipboard).
    Platform* platform = nullptr;
};

class Engine {
public:
    explicit Engine(EngineConfig config);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    const EngineConfig& config() const { return config_; }
    bool headless() const { return config_.headless; }
    Log& log() { return log_; }
    Time& time() { return time_; }
    Settings& settings() { return *settings_; }
    Prefs& prefs() { return *prefs_; }
    ComponentRegistry& registry() { return *registry_; }
    AssetLibrary& assets() { return *assets_; }
    SceneManager& scenes() { return *scenes_; }
    Scheduler& scheduler() { return scheduler_; }
    Input& input() { return *input_; }
    Audio& audio() { return *audio_; }
    ScenarioHooks& hooks() { return *hooks_; }
    Platform& platform() { return *platform_; }
    Translations& translations() { return translations_; }
    const Translations& translations() const { return translations_; }

    template <class T> T* subsystem() const {
        auto it = subsystemIndex_.find(std::type_index(typeid(T)));
        return it == subsystemIndex_.end() ? nullptr : static_cast<T*>(it->second);
    }
    template <class T, class... Args> T& addSubsystem(Args&&... args) {
        auto s = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *s;
        subsystemIndex_[std::type_index(typeid(T))] = s.get();
        subsystems_.push_back(std::move(s));
        return ref;
    }
    const std::vector<std::unique_ptr<Subsystem>>& subsystems() const { return subsystems_; }

    // --- service slots, filled once by the runtime ---
    void installServices(std::shared_ptr<Settings> settings, std::shared_ptr<Prefs> prefs,
                         std::shared_ptr<AssetLibrary> assets) {
        settings_ = std::move(settings);
        prefs_ = std::move(prefs);
        assets_ = std::move(assets);
    }

    // Start of a run: carry-over values at their launch values, scene 0 opened.
    bool launch();
    // The end of a run as a process exit would be, then a new launch; the store is kept.
    bool relaunch();
    // One frame of `unscaledSeconds` of real (or simulated) time.
    void frame(float unscaledSeconds);

    // Called from a start: this frame runs no fixed step, its time is stepped in the next frame,
    // and what an earlier scene left unstepped is dropped. A level asks for it so its set-up
    // comes before its first physics step, in the same phase at every frame rate.
    void holdFixedSteps() {
        holdFixedSteps_ = true;
        fixedAccumulator_ = 0;
    }

    void requestQuit() { quit_ = true; }
    bool quitRequested() const { return quit_; }

    // The window came back after the game was suspended behind it (minimised, or in the
    // background): the window layer and the scenario runner count it here, and the game reads
    // the count to offer the player a pause rather than drop them back into a running level.
    void noteBackFromBackground() { ++backFromBackground_; }
    unsigned backFromBackgroundCount() const { return backFromBackground_; }

    // --- lifecycle, used by objects, scenes and subsystems ---
    // Brings the activity of `root`'s subtree up to date, delivering awake/onEnable/onDisable.
    void refreshActivity(Object& root);
    // Destroys the object and its children at once: onDisable, onDestroy, then gone for handles.
    void destroyObject(Object& o);
    // Creates a copy of `original` (components with their registered fields) in the active scene.
    Object* instantiate(const Object& original);
    // Runs f() as one engine callback: a MissingReference (or other error) ends only this
    // callback, with one error line naming the component and the operation.
    template <class F> bool guard(const Component* c, std::string_view operation, F&& f) {
        try {
            f();
            return true;
        } catch (const std::exception& e) {
            reportCallbackError(c, operation, e);
            return false;
        }
    }
    void reportCallbackError(const Component* c, std::string_view operation, const std::exception& e);
    // Every component that gets callbacks now, in scene order (active scene, then kept objects).
    void collectLiveComponents(std::vector<Component*>& out) const;
    // The same, less those that leave `callback` (a Component::Callback) empty.
    void collectLiveComponents(std::vector<Component*>& out, unsigned callback) const;
    void freeGraveyard();

    // Carry-over values: called by launch/relaunch (set by the game's registration).
    std::vector<std::function<void()>> launchValueResets;
    // What a process start restores besides the kernel's own state (screen size, assets),
    // called by relaunch before the new launch.
    std::vector<std::function<void()>> relaunchResets;

private:
    void deliverStarts();
    void callAll(void (Component::*hook)(), std::string_view name, bool needStarted, unsigned callback);

    EngineConfig config_;
    std::unique_ptr<Platform> ownPlatform_;  // when the config names none
    Platform* platform_ = nullptr;
    Log log_;
    Time time_;
    Translations translations_;
    std::shared_ptr<Settings> settings_;
    std::shared_ptr<Prefs> prefs_;
    std::unique_ptr<ComponentRegistry> registry_;
    std::shared_ptr<AssetLibrary> assets_;
    std::unique_ptr<SceneManager> scenes_;
    Scheduler scheduler_;
    std::unique_ptr<Input> input_;
    std::unique_ptr<Audio> audio_;
    std::unique_ptr<ScenarioHooks> hooks_;
    std::vector<std::unique_ptr<Subsystem>> subsystems_;
    std::map<std::type_index, Subsystem*> subsystemIndex_;
    std::vector<std::shared_ptr<Object>> graveyard_;
    std::vector<Component*> scratch_;
    // The live components as last walked, and the structure version they were walked at.
    mutable std::vector<Component*> live_;
    mutable unsigned long liveVersion_ = 0;
    unsigned long startsDoneVersion_ = 0;  // every live component had started at this version
    // Per callback (by bit index): the live components that implement it, and their version.
    mutable std::array<std::vector<Component*>, 4> withCallback_;
    mutable std::array<unsigned long, 4> withCallbackVersion_{};
    double fixedAccumulator_ = 0;  // scaled time not yet stepped
    bool holdFixedSteps_ = false;
    bool quit_ = false;
    unsigned backFromBackground_ = 0;
};

}  // namespace lh
