// SPDX-License-Identifier: MIT
// Scenes by build index: the build list, the active scene, the scene that keeps objects marked to
// survive loads, and the load requested during a frame, which happens whole at the frame's end.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace lh {

class Engine;
class Object;
class Scene;

// Reads one scene file into a new scene; on failure returns nullptr and sets `error`. The scene
// file format lives above the kernel (engine/data), which installs its reader here.
using SceneReader =
    std::function<std::unique_ptr<Scene>(const std::filesystem::path& file, int buildIndex, std::string& error)>;

class SceneManager {
public:
    explicit SceneManager(Engine& engine);
    ~SceneManager();

    // Reads assets/scenes/build.json (an array of scene file names, index = build index).
    bool readBuildList(const std::filesystem::path& file);
    void setReader(SceneReader reader) { reader_ = std::move(reader); }
    int sceneCount() const { return static_cast<int>(buildList_.size()); }
    const std::vector<std::string>& buildList() const { return buildList_; }

    Scene& active() const { return *active_; }
    Scene& persistent() const { return *persistent_; }
    int activeIndex() const;

    // Asks for a whole-scene load at the end of this frame; the last request of a frame wins.
    void load(int buildIndex);
    // Engine use: performs the pending load now.
    void performPendingLoad();
    // Replaces the active scene with build index `i` at once (launch).
    bool loadNow(int buildIndex);
    // Replaces the active scene with an already read one at once (tests build scenes from text).
    void activate(std::unique_ptr<Scene> scene);
    // Moves a root object into the persistent scene so it survives loads.
    void keepAcrossLoads(Object& root);
    // Destroys every object of the active and the persistent scene (relaunch, shutdown).
    void unloadAll();

    // Finds an object by path in the active scene, then in the persistent one.
    Object* find(const std::string& path) const;
    Object* findWithTag(const std::string& tag) const;

private:
    void unload(Scene& scene);

    Engine& engine_;
    std::vector<std::string> buildList_;
    std::filesystem::path sceneDir_;
    SceneReader reader_;
    std::unique_ptr<Scene> active_;
    std::unique_ptr<Scene> persistent_;
    std::optional<int> pending_;
};

}  // namespace lh
