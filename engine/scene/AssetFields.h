// SPDX-License-Identifier: MIT
// How scene fields that name assets load: a material or texture by its name in the asset library,
// terrain data by its name in the scene's "terrainData". Include it where a component with such a
// field registers.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/data/TypeBuilder.h"
#include "engine/scene/Material.h"
#include "engine/scene/TerrainData.h"
#include "engine/scene/Texture.h"

namespace lh {

namespace detail {
// Gives the field system its rules for loading and inspecting fields that hold a material, a
// texture or terrain data. Each specialisation's load turns JSON into the field's value and
// returns an error text, or nothing on success. Materials and textures go through the two loaders
// declared here, terrain data through the scene's own table. For inspection, materials and
// textures answer through element, terrain data through read.
std::optional<std::string> loadMaterial(const nlohmann::json& v, const LoadContext& ctx,
                                        std::shared_ptr<Material>& out);
std::optional<std::string> loadTexture(const nlohmann::json& v, const LoadContext& ctx, std::shared_ptr<Texture>& out);
}  // namespace detail

template <> struct FieldTraits<MaterialRef> {
    static constexpr bool isArray = false, isReference = true;
    static std::string expected() { return "a material name"; }
    static std::optional<std::string> load(MaterialRef& m, const nlohmann::json& v, const LoadContext& ctx,
                                           const std::string& label) {
        std::shared_ptr<Material> a;
        // Loading into a local first means an error leaves the field as it was. A JSON null is no
        // error: the field becomes an empty reference that still carries its label.
        if (auto e = detail::loadMaterial(v, ctx, a)) return e;
        m = MaterialRef(a, label);
        return std::nullopt;
    }
    static void label(MaterialRef& m, const std::string& l) { m.setLabel(l); }
    // Gives an empty value; what the field points at is told by element.
    static FieldValue read(const MaterialRef&) { return {}; }
    static int length(const MaterialRef&) { return 1; }
    // The material goes in the second slot and the index is ignored, since length is 1. The
    // pointer is a plain one and does not keep the material alive.
    static RefTarget element(const MaterialRef& m, int) { return {nullptr, m.shared().get(), nullptr}; }
};

template <> struct FieldTraits<TextureRef> {
    static constexpr bool isArray = false, isReference = true;
    static std::string expected() { return "a texture name"; }
    static std::optional<std::string> load(TextureRef& m, const nlohmann::json& v, const LoadContext& ctx,
                                           const std::string& label) {
        std::shared_ptr<Texture> a;
        // As with materials, an error returns before the field is touched.
        if (auto e = detail::loadTexture(v, ctx, a)) return e;
        m = TextureRef(a, label);
        return std::nullopt;
    }
    static void label(TextureRef& m, const std::string& l) { m.setLabel(l); }
    static FieldValue read(const TextureRef&) { return {}; }
    static int length(const TextureRef&) { return 1; }
    // The texture goes in the third slot, where a material takes the second.
    static RefTarget element(const TextureRef& m, int) { return {nullptr, nullptr, m.shared().get()}; }
};

// Terrain data of the scene file, by its name in "terrainData"; shared, never copied.
template <> struct FieldTraits<std::shared_ptr<TerrainData>> {
    static constexpr bool isArray = false, isReference = true;
    static std::string expected() { return "a terrain data name"; }
    static std::optional<std::string> load(std::shared_ptr<TerrainData>& m, const nlohmann::json& v,
                                           const LoadContext& ctx, const std::string&) {
        // Cleared before the checks, so unlike a material or texture field this one is null after
        // a failed load.
        m = nullptr;
        if (v.is_null()) return std::nullopt;
        if (!v.is_string()) return "expected " + expected();
        auto it = sceneTerrainData(ctx.scene).find(v.get<std::string>());
        if (it == sceneTerrainData(ctx.scene).end())
            return "no terrain data named \"" + v.get<std::string>() + "\" in this scene";
        m = it->second;
        return std::nullopt;
    }
    // Reads as the data's name, or as an empty value when the field is null.
    static FieldValue read(const std::shared_ptr<TerrainData>& m) { return m ? FieldValue(m->name) : FieldValue(); }
    static int length(const std::shared_ptr<TerrainData>&) { return 1; }
    // The target is empty even when data is set; use read to tell whether there is any.
    static RefTarget element(const std::shared_ptr<TerrainData>&, int) { return {}; }
};

}  // namespace lh
