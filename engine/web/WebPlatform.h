// SPDX-License-Identifier: MIT
// TRIAL: the shape of a browser platform, built natively so it can be tried under Xvfb. Where a
// browser build would call emscripten (the main loop, IndexedDB folders, window.open,
// navigator.clipboard / navigator.share) it does the nearest native thing: an OpenGL ES 3.0
// context (WebGL 2), a loop that never sleeps on its own and paces itself like animation frames,
// files under one virtual home, fonts from the preloaded asset tree, no program folder.
#pragma once

#include <string>

#include "engine/core/Platform.h"

namespace lh {

class WebPlatform : public Platform {
public:
    std::string_view name() const override { return "web"; }
    std::filesystem::path executableFolder() const override { return {}; }
    DataFolders dataFolders() const override;
    std::vector<DataFolders::Note> prepareDataFolders(const DataFolders&) override { return {}; }
    std::string findFont(const std::string& pattern) const override;
    bool openUrl(const std::string& url, std::string& error) override;
    void collectOpeners(Log&) override {}
    bool hasClipboard() const override { return true; }
    bool setClipboardText(const std::string& text, std::string& error) override;
    std::string clipboardText() const override { return clipboard_; }
    bool canShare() const override { return true; }
    bool share(const std::string& subject, const std::string& text, std::string& error) override;
    std::optional<GlContextSpec> glContext() const override { return GlContextSpec::es30(); }
    int runFrames(std::unique_ptr<FrameLoop> loop) override;

private:
    std::string clipboard_;
};

}  // namespace lh
