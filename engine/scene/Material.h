// SPDX-License-Identifier: MIT
// A shared material: everything drawn with it changes when it changes. Its main texture is the
// property "_MainTex"; colour multiplies the texture.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/scene/Color.h"
#include "engine/scene/SkyKind.h"
#include "engine/scene/Texture.h"

namespace lh {

class Material {
public:
    explicit Material(std::string name) : name_(std::move(name)) {}

    const std::string& name() const { return name_; }
    Color color{};
    std::string shader = "lit";  // "lit", "unlit", "sky", "water"
    float gloss = 0;             // 0 matt .. 1 wet or polished (ice, mud, water)
    float retro = 0;             // 0 .. 1 retroreflective: shines back at a lamp beside the eye
    // For a sky material: the sky it shows, with the light under it ("sky" in the material file).
    gfx::SkyKind sky = gfx::SkyKind::Day;

    void setTexture(const std::string& property, std::shared_ptr<Texture> t) { textures_[property] = std::move(t); }
    std::shared_ptr<Texture> texture(const std::string& property) const {
        auto it = textures_.find(property);
        return it == textures_.end() ? nullptr : it->second;
    }
    std::shared_ptr<Texture> mainTexture() const { return texture("_MainTex"); }
    void setMainTexture(std::shared_ptr<Texture> t) { setTexture("_MainTex", std::move(t)); }
    const std::map<std::string, std::shared_ptr<Texture>>& textures() const { return textures_; }

private:
    std::string name_;
    std::map<std::string, std::shared_ptr<Texture>> textures_;
};

}  // namespace lh
