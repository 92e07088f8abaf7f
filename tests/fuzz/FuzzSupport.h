// What the fuzz targets share: a private scratch folder in memory-backed storage when there is
// one, and the game's engine built once per process for the targets that need the real scenes.
#pragma once

#include <stdlib.h>  // mkdtemp
#include <unistd.h>  // getpid

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace lhfuzz {

// A folder of this process, made once and emptied by the caller between inputs.
inline const std::filesystem::path& scratchDir() {
    static const std::filesystem::path dir = [] {
        std::error_code ec;
        std::filesystem::path base = std::filesystem::is_directory("/dev/shm", ec)
                                         ? std::filesystem::path("/dev/shm")
                                         : std::filesystem::temp_directory_path(ec);
        std::string tmpl = (base / "longhaul-fuzz-XXXXXX").string();
        std::vector<char> name(tmpl.begin(), tmpl.end());
        name.push_back('\0');
        const char* made = mkdtemp(name.data());
        return std::filesystem::path(made ? made : "/tmp");
    }();
    return dir;
}

// Removes everything inside the scratch folder (files of the previous input).
inline void emptyScratch() {
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(scratchDir(), ec))
        std::filesystem::remove_all(entry.path(), ec);
}

// Removes the scratch folder when the process ends.
struct ScratchCleanup {
    ~ScratchCleanup() {
        std::error_code ec;
        std::filesystem::remove_all(scratchDir(), ec);
    }
};

}  // namespace lhfuzz
