// SPDX-License-Identifier: MIT
// A fresh folder under the system's temporary folder, removed with everything in it at the end,
// and the whole-file reads and writes the tests make in it.
#pragma once

#include <stdlib.h>  // mkdtemp
#include <filesystem>
#include <fstream>
#include <iterator>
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

// The whole of a file as it is on disk; "" when it cannot be read.
inline std::string readFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Makes `text` the whole of the file, and its folder first when there is none.
inline void writeFile(const std::filesystem::path& p, const std::string& text) {
    std::error_code ec;
    if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path(), ec);
    std::ofstream(p, std::ios::binary | std::ios::trunc) << text;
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
