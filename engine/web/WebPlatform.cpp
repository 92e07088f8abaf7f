// SPDX-License-Identifier: MIT
// TRIAL: see the header.
#include "engine/web/WebPlatform.h"

#include <chrono>
#include <cstdio>
#include <thread>

namespace lh {

DataFolders WebPlatform::dataFolders() const { return DataFolders::single("/tmp/longhaul-web-home"); }

std::string WebPlatform::findFont(const std::string& pattern) const {
    // A browser has no font lookup: the build preloads the font files.
    const bool bold = pattern.find("bold") != std::string::npos;
    return bold ? "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
                : "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
}

bool WebPlatform::openUrl(const std::string& url, std::string&) {
    std::fprintf(stderr, "web: window.open(%s)\n", url.c_str());
    return true;
}

bool WebPlatform::setClipboardText(const std::string& text, std::string&) {
    clipboard_ = text;
    return true;
}

bool WebPlatform::share(const std::string& subject, const std::string& text, std::string&) {
    std::fprintf(stderr, "web: navigator.share(%s, %s)\n", subject.c_str(), text.c_str());
    return true;
}

int WebPlatform::runFrames(std::unique_ptr<FrameLoop> loop) {
    // As emscripten_set_main_loop would: one step per animation frame (60 a second), whatever the
    // step asks to wait for beyond that; the browser itself stops the frames of a hidden tab.
    using Clock = std::chrono::steady_clock;
    auto next = Clock::now();
    for (;;) {
        const FrameLoop::Next n = loop->step();
        if (n.over) return n.exitStatus;
        next += std::chrono::microseconds(16667);
        std::this_thread::sleep_until(next);
    }
}

}  // namespace lh
