// SPDX-License-Identifier: MIT
// The demo's temporary data folder: made with mkdtemp, removed with everything in it.
#include "app/DemoDataFolder.h"

#include <stdlib.h>  // mkdtemp

#include <cerrno>
#include <cstring>
#include <system_error>
#include <vector>

DemoDataFolder::~DemoDataFolder() {
    // An empty path means make() has not succeeded, so there is nothing to remove.
    if (path_.empty()) return;
    // The error_code overload reports a failed removal instead of throwing from a destructor.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

bool DemoDataFolder::make(std::string& error) {
    std::error_code ec;
    const std::filesystem::path base = std::filesystem::temp_directory_path(ec);
    if (ec) {
        error = "no temporary folder (" + ec.message() + ")";
        return false;
    }
    const std::string pattern = (base / "longhaul-demo-XXXXXX").string();
    // mkdtemp replaces the X's in place, so it needs a writable, null-terminated copy of the
    // pattern.
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    if (mkdtemp(name.data()) == nullptr) {
        error = "cannot make a folder in " + base.string() + ": " + std::strerror(errno);
        return false;
    }
    path_ = name.data();
    return true;
}
