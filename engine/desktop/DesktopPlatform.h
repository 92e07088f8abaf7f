// SPDX-License-Identifier: MIT
// The desktop (Linux and the like) as the game's platform: SDL windows with an OpenGL 3.3 core
// context, a frame loop that blocks between frames, the XDG data folders, fonts through
// fontconfig, links through SDL's URL opener (the desktop's xdg-open), the languages of the locale, SDL's clipboard,
// and the program's folder from /proc/self/exe. It has no share sheet: the share button copies to the clipboard.
#pragma once

#include <optional>
#include <vector>

#include "engine/core/Platform.h"
#include "engine/desktop/UrlOpenerProgram.h"

namespace lh {

class DesktopPlatform : public Platform {
public:
    std::string_view name() const override { return "desktop"; }
    std::filesystem::path executableFolder() const override;
    DataFolders dataFolders() const override;
    std::vector<DataFolders::Note> prepareDataFolders(const DataFolders& folders) override;
    std::string findFont(const std::string& pattern) const override;
    // LANGUAGE's list, then LC_ALL, LC_MESSAGES or LANG (the first that is set).
    std::vector<std::string> preferredLanguages() const override;
    bool openUrl(const std::string& url, std::string& error) override;
    void collectOpeners(Log& log) override;
    bool hasClipboard() const override;
    bool setClipboardText(const std::string& text, std::string& error) override;
    std::string clipboardText() const override;
    bool canShare() const override { return false; }
    bool share(const std::string& subject, const std::string& text, std::string& error) override;
    std::optional<GlContextSpec> glContext() const override { return GlContextSpec::desktopCore33(); }
    // Steps the loop on this thread, sleeping (or waiting for the window's events) between steps
    // as each asks, and returns when it is over.
    int runFrames(std::unique_ptr<FrameLoop> loop) override;

    // The program links are opened with (tests put a stand-in there).
    UrlOpenerProgram& urlOpener() { return opener_; }

private:
    UrlOpenerProgram opener_;
    mutable std::optional<DataFolders> folders_;
    mutable std::vector<DataFolders::Note> folderNotes_;  // about the folders, until prepareDataFolders
};

}  // namespace lh
