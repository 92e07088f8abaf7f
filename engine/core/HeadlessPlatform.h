// SPDX-License-Identifier: MIT
// The platform of a run without a window (tests, headless runs, the scenario runner when it has no
// display): no windows, fonts, browser, clipboard or share sheet, and a frame loop that steps as
// fast as it can without waiting. An engine made without a platform of its own gets this one.
#pragma once

#include "engine/core/Platform.h"

namespace lh {

class HeadlessPlatform : public Platform {
public:
    std::string_view name() const override { return "headless"; }
    std::filesystem::path executableFolder() const override { return {}; }
    // One folder of its own under the temporary folder (made at the first call).
    DataFolders dataFolders() const override;
    std::vector<DataFolders::Note> prepareDataFolders(const DataFolders&) override { return {}; }
    std::string findFont(const std::string&) const override { return {}; }
    bool openUrl(const std::string& url, std::string& error) override;
    void collectOpeners(Log&) override {}
    bool hasClipboard() const override { return false; }
    bool setClipboardText(const std::string& text, std::string& error) override;
    std::string clipboardText() const override { return {}; }
    bool canShare() const override { return false; }
    bool share(const std::string& subject, const std::string& text, std::string& error) override;
    std::optional<GlContextSpec> glContext() const override { return std::nullopt; }
    // Steps until the loop is over; its waits are skipped (there is no display to keep pace with).
    int runFrames(std::unique_ptr<FrameLoop> loop) override;

private:
    mutable std::filesystem::path folder_;
};

}  // namespace lh
