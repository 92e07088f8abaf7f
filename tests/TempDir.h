// SPDX-License-Identifier: MIT
// A fresh folder under the system's temporary folder, removed with everything in it at the end.
#pragma once

#include <stdlib.h>  // mkdtemp
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace lhtest {

inline std::filesystem::path makeTempDir(const std::string& prefix = "longhaul-test-") {
    std::string tmpl = (std::filesystem::temp_directory_path() / (prefix + "XXXXXX")).string();
    std::vector<char> buf(tmpl.begin(), tmpl.end());
    buf.push_back(0);
    char* d = mkdtemp(buf.data());
    return d ? std::filesystem::path(d) : std::filesystem::path();
}

struct TempDir {
    std::filesystem::path path = makeTempDir();
    TempDir() = default;
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};

}  // namespace lhtest
