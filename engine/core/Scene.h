// One loaded scene: its root objects, build index, scene-wide render settings and terrain data.
// The engine owns it; it is replaced as a whole by the next scene load.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/RenderSettings.h"
#include "engine/render/TerrainData.h"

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

    RenderSettings render;
    std::map<std::string, std::shared_ptr<TerrainData>> terrainData;

private:
    Engine& engine_;
    int buildIndex_;
    std::string name_;
    std::vector<std::shared_ptr<Object>> roots_;
};

}  // namespace lh
