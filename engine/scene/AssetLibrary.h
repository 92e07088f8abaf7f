// SPDX-License-Identifier: MIT
// The shared assets of a run: materials and textures, read from the asset list
// (assets/materials.json, one file with both). Changing a material changes it for every scene of the run; a relaunch
// reads them afresh, so nothing a player changed survives the process.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Material.h"
#include "engine/scene/Texture.h"

namespace lh {

class Log;

class AssetLibrary {
public:
    // Reads both files; errors name the file and the entry, and skip that entry.
    bool load(const std::filesystem::path& assetsDir, Log& log);
    void clear();

    std::shared_ptr<Material> material(const std::string& name) const;
    std::shared_ptr<Texture> texture(const std::string& name) const;
    const std::map<std::string, std::shared_ptr<Material>>& materials() const { return materials_; }
    const std::map<std::string, std::shared_ptr<Texture>>& textures() const { return textures_; }
    const std::filesystem::path& assetsDir() const { return dir_; }

private:
    std::filesystem::path dir_;
    std::map<std::string, std::shared_ptr<Material>> materials_;
    std::map<std::string, std::shared_ptr<Texture>> textures_;
};

}  // namespace lh
