// SPDX-License-Identifier: MIT
// A platform with nothing outside the game.
#include "engine/core/HeadlessPlatform.h"

#include <system_error>

#include "engine/core/PrivateFiles.h"

namespace lh {

DataFolders HeadlessPlatform::dataFolders() const {
    // A folder of its own, made the first time it is asked for: a fixed name under the shared
    // temporary folder could have been made (or linked elsewhere) by anyone beforehand.
    if (folder_.empty()) {
        std::error_code ec;
        std::filesystem::path tmp = std::filesystem::temp_directory_path(ec);
        if (ec) tmp = "/tmp";
        folder_ = PrivateFiles::makeUniqueFolder(tmp, "longhaul-", ec);
        if (ec) folder_ = "/dev/null/longhaul";  // nothing can be made there: every write says so
    }
    return DataFolders::single(folder_);
}

bool HeadlessPlatform::openUrl(const std::string&, std::string& error) {
    error = "this platform has no browser to open it in";
    return false;
}

bool HeadlessPlatform::setClipboardText(const std::string&, std::string& error) {
    error = "this platform has no clipboard";
    return false;
}

bool HeadlessPlatform::share(const std::string&, const std::string&, std::string& error) {
    error = "this platform has no way to share";
    return false;
}

int HeadlessPlatform::runFrames(std::unique_ptr<FrameLoop> loop) {
    for (;;) {
        const FrameLoop::Next next = loop->step();
        if (next.over) return next.exitStatus;
    }
}

}  // namespace lh
