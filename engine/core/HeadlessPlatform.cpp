// SPDX-License-Identifier: MIT
// A platform with nothing outside the game.
#include "engine/core/HeadlessPlatform.h"

#include <system_error>

namespace lh {

DataFolders HeadlessPlatform::dataFolders() const {
    std::error_code ec;
    std::filesystem::path tmp = std::filesystem::temp_directory_path(ec);
    if (ec) tmp = "/tmp";
    return DataFolders::single(tmp / "longhaul");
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
