// SPDX-License-Identifier: MIT
// glTF documents: any bytes end in a mesh or one error naming where the document is wrong.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/scene/GltfLoader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    lh::gfx::MeshData mesh;
    std::string error;
    const bool ok = lh::gfx::GltfLoader::loadText(std::string_view(reinterpret_cast<const char*>(data), size),
                                                  "fuzz.gltf", mesh, error);
    if (!ok && error.rfind("fuzz.gltf: ", 0) != 0) __builtin_trap();  // every error names the file
    return 0;
}
