// SPDX-License-Identifier: MIT
// What the fuzz targets share: a private scratch folder for the files an input becomes, in
// memory-backed storage when there is one.
#pragma once

#include <stdlib.h>  // mkdtemp

#include <cstdlib>  // atexit
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace lhfuzz {

// A folder of this process, made once, emptied by the caller between inputs and removed when the
// process exits (libFuzzer ends its runs with exit()).
inline const std::filesystem::path& scratchDir() {
    static const std::filesystem::path& dir = *[] {
        std::error_code ec;
        std::filesystem::path base = std::filesystem::is_directory("/dev/shm", ec)
                                         ? std::filesystem::path("/dev/shm")
                                         : std::filesystem::temp_directory_path(ec);
        std::string tmpl = (base / "longhaul-fuzz-XXXXXX").string();
        std::vector<char> name(tmpl.begin(), tmpl.end());
        name.push_back('\0');
        const char* made = mkdtemp(name.data());
        // Never destroyed, so the exit handler below can still read it.
        auto* path = new std::filesystem::path(made ? made : "");
        if (made)
            std::atexit([] {
                std::error_code ignored;
                std::filesystem::remove_all(scratchDir(), ignored);
            });
        return path;
    }();
    return dir;
}

// Removes everything inside the scratch folder (files of the previous input).
inline void emptyScratch() {
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(scratchDir(), ec))
        std::filesystem::remove_all(entry.path(), ec);
}

}  // namespace lhfuzz
