// SPDX-License-Identifier: MIT
// Scene fields that name assets: materials and textures from the asset library.
#include "engine/scene/AssetFields.h"

#include "engine/core/Engine.h"
#include "engine/scene/AssetLibrary.h"

namespace lh {
namespace detail {

// Resolves a JSON value of a scene to a shared material or texture. Both loaders empty `out`
// first; then null succeeds with `out` left empty, a string is looked up in the engine's asset
// library, and another type or an unknown name returns an error text. An empty optional therefore
// means success, not a missing asset.
std::optional<std::string> loadMaterial(const nlohmann::json& v, const LoadContext& ctx,
                                        std::shared_ptr<Material>& out) {
    out = nullptr;
    if (v.is_null()) return std::nullopt;
    if (!v.is_string()) return "expected a material name";
    out = ctx.engine.assets().material(v.get<std::string>());
    if (!out) return "no material named \"" + v.get<std::string>() + "\"";
    return std::nullopt;
}

std::optional<std::string> loadTexture(const nlohmann::json& v, const LoadContext& ctx, std::shared_ptr<Texture>& out) {
    out = nullptr;
    if (v.is_null()) return std::nullopt;
    if (!v.is_string()) return "expected a texture name";
    out = ctx.engine.assets().texture(v.get<std::string>());
    if (!out) return "no texture named \"" + v.get<std::string>() + "\"";
    return std::nullopt;
}

}  // namespace detail
}  // namespace lh
