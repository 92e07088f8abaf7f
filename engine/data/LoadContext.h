// SPDX-License-Identifier: MIT
// Everything a field loader needs to resolve names in the scene file being read.
#pragma once

#include <string>

namespace lh {

class Engine;
class Object;
class Scene;

struct LoadContext {
    Engine& engine;
    Scene& scene;
    std::string file;
    std::string objectPath;
    Object* findObject(const std::string& path) const;  // in the scene being loaded, then kept objects
};

}  // namespace lh
