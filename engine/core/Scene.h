// SPDX-License-Identifier: MIT
// One loaded scene: its root objects, its build index, and the scene-wide data the layers above
// keep with it (render settings, terrain data), each in a typed slot. The engine owns it; it is
// replaced as a whole by the next scene load.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

namespace lh {

class Engine;
class Object;

class Scene {
public:
    Scene(Engine& engine, int buildIndex, std::string name);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    Engine& engine() const { return engine_; }
    int buildIndex() const { return buildIndex_; }
    const std::string& name() const { return name_; }

    // Creates an object (active) under `parent`, or as a root. Components added to it afterwards
    // get awake/onEnable at once when it is active in the hierarchy of a live scene.
    Object* createObject(std::string name, Object* parent = nullptr);
    const std::vector<std::shared_ptr<Object>>& roots() const { return roots_; }
    // "/Root/Child/Grandchild" (or without the leading slash); nullptr when absent.
    Object* find(const std::string& path) const;
    // First object active in the hierarchy whose tag equals `tag`, depth-first in scene order.
    Object* findWithTag(const std::string& tag) const;
    void findAllWithTag(const std::string& tag, std::vector<Object*>& out) const;

    // Engine use.
    void addRoot(std::shared_ptr<Object> o);
    std::shared_ptr<Object> removeRoot(Object* o);
    bool live = false;  // set once the scene's objects have been activated

    // The scene's one T (made on first use): scene-wide data of a layer above, such as
    // renderSettings(scene) and sceneTerrainData(scene).
    template <class T> T& extension() const {
        auto& slot = extensions_[std::type_index(typeid(T))];
        if (!slot) slot = std::make_shared<T>();
        return *static_cast<T*>(slot.get());
    }

private:
    Engine& engine_;
    int buildIndex_;
    std::string name_;
    std::vector<std::shared_ptr<Object>> roots_;
    mutable std::map<std::type_index, std::shared_ptr<void>> extensions_;
};

}  // namespace lh
