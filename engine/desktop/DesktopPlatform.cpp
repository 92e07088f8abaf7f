// SPDX-License-Identifier: MIT
// The desktop's answers to the platform's questions.
#include "engine/desktop/DesktopPlatform.h"

#include <SDL.h>
#include <unistd.h>  // access

#include <algorithm>
#include <cstdlib>
#include <system_error>

#include "engine/desktop/FontLookup.h"
#include "engine/desktop/XdgFolders.h"

namespace lh {

namespace {
// Whether an executable of that name is in one of PATH's folders.
bool onPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    if (!path) return false;
    const std::string all = path;
    for (size_t start = 0; start <= all.size();) {
        const size_t colon = std::min(all.find(':', start), all.size());
        const std::string dir = colon > start ? all.substr(start, colon - start) : ".";
        if (access((dir + "/" + program).c_str(), X_OK) == 0) return true;
        start = colon + 1;
    }
    return false;
}
}  // namespace

std::filesystem::path DesktopPlatform::executableFolder() const {
    std::error_code ec;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path() : self.parent_path();
}

DataFolders DesktopPlatform::dataFolders() const {
    // Asked once: without a home, the answer is a folder made for this run.
    if (!folders_) folders_ = xdgDataFolders({}, &folderNotes_);
    return *folders_;
}

std::vector<DataFolders::Note> DesktopPlatform::prepareDataFolders(const DataFolders& folders) {
    std::vector<DataFolders::Note> notes = folderNotes_;
    folderNotes_.clear();
    for (auto& note : migrateEarlierLayout(folders)) notes.push_back(std::move(note));
    return notes;
}

std::vector<std::string> DesktopPlatform::preferredLanguages() const {
    // As gettext reads them: the LANGUAGE list first, then the locale of the messages.
    std::vector<std::string> out;
    if (const char* list = std::getenv("LANGUAGE"); list && *list) {
        std::string all = list;
        for (size_t start = 0; start <= all.size();) {
            const size_t colon = std::min(all.find(':', start), all.size());
            if (colon > start) out.push_back(all.substr(start, colon - start));
            start = colon + 1;
        }
    }
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* v = std::getenv(var); v && *v) {
            out.emplace_back(v);
            break;
        }
    return out;
}

std::string DesktopPlatform::findFont(const std::string& pattern) const { return findFontFile(pattern); }

bool DesktopPlatform::openUrl(const std::string& url, std::string& error) {
    // A program named for it (tests name a stand-in) is started and watched; otherwise SDL's
    // opener hands the address to the desktop's browser and says at once whether it could.
    if (!opener_.program.empty()) return opener_.open(url, error);
    // SDL hands the address to xdg-open and does not wait to hear how it went, so a desktop
    // without one is caught here, where the player can still be told.
    if (!onPath("xdg-open")) {
        error = "no xdg-open: the desktop has no program to open links with (the xdg-utils package has it)";
        return false;
    }
    if (SDL_OpenURL(url.c_str()) == 0) return true;
    error = SDL_GetError();
    if (error.empty()) error = "the desktop has no way to open it";
    return false;
}

void DesktopPlatform::collectOpeners(Log& log) { opener_.reap(log); }

// SDL's clipboard needs its video subsystem, which is up while a window is open.
bool DesktopPlatform::hasClipboard() const { return SDL_WasInit(SDL_INIT_VIDEO) != 0; }

bool DesktopPlatform::setClipboardText(const std::string& text, std::string& error) {
    if (SDL_SetClipboardText(text.c_str()) == 0) return true;
    error = SDL_GetError();
    return false;
}

std::string DesktopPlatform::clipboardText() const {
    char* held = SDL_GetClipboardText();  // an empty string, never null, when it holds no text
    std::string out = held ? held : "";
    SDL_free(held);
    return out;
}

bool DesktopPlatform::share(const std::string&, const std::string&, std::string& error) {
    error = "the desktop has no share sheet";
    return false;
}

int DesktopPlatform::runFrames(std::unique_ptr<FrameLoop> loop) {
    for (;;) {
        const FrameLoop::Next next = loop->step();
        if (next.over) return next.exitStatus;
        if (next.waitSeconds <= 0) continue;
        const auto ms = static_cast<int>(next.waitSeconds * 1000);
        // Events arrive through SDL's video subsystem: without it there is nothing to wake for.
        if (next.wakeOnEvent && SDL_WasInit(SDL_INIT_VIDEO) != 0) SDL_WaitEventTimeout(nullptr, ms);
        else SDL_Delay(static_cast<Uint32>(ms));
    }
}

}  // namespace lh
