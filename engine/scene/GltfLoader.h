// SPDX-License-Identifier: MIT
// Reads our own glTF 2.0 model files (.gltf JSON with the buffer embedded as a base64 data URI)
// into one MeshData: every triangle primitive of every mesh the default scene's nodes place,
// with node transforms applied. Takes POSITION, NORMAL, TEXCOORD_0, COLOR_0 and indices; a
// primitive's material baseColorFactor becomes its vertex colour.
//
// glTF's axes are right-handed with a model's front towards +z; ours have +x to the right of
// +z. The loader mirrors x (and the winding with it), so a model faces the same way here as in
// the program that made it.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "engine/scene/MeshData.h"

namespace lh::gfx {

class GltfLoader {
public:
    // On failure returns false, leaves out unchanged and sets error to
    // "FILE: where in the document: what is wrong".
    static bool loadFile(const std::filesystem::path& file, MeshData& out, std::string& error);
    // The same from JSON text already in memory; name stands in for the file in messages.
    static bool loadText(std::string_view json, const std::string& name, MeshData& out, std::string& error);
};

}  // namespace lh::gfx
