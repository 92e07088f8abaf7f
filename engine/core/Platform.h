// SPDX-License-Identifier: MIT
// What the game needs from the system it runs on, in one interface a platform implements: its
// windows and their OpenGL, the frame loop, where the player's files live, fonts, links, the
// clipboard and sharing. The desktop (engine/desktop) is one implementation and HeadlessPlatform
// (no windows: tests, headless runs) another; a browser or a phone adds its own, and nothing else
// in the engine changes. The program makes its platform first (the data folders and the assets'
// place come from it) and hands it to the engine (EngineConfig::platform), which every layer then
// reaches as Engine::platform().
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/DataFolders.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/GlContextSpec.h"

namespace lh {

class Log;

class Platform {
public:
    virtual ~Platform() = default;

    // Its name, for the log ("desktop").
    virtual std::string_view name() const = 0;

    // --- files ---
    // The folder of the running program, or empty where there is none (a browser).
    virtual std::filesystem::path executableFolder() const = 0;
    // Where the player's settings, log and saved progress live when the command line names none.
    virtual DataFolders dataFolders() const = 0;
    // Readies the folders in use, before the log opens (the desktop moves the files of earlier
    // versions to their places); returns what it did, for the log.
    virtual std::vector<DataFolders::Note> prepareDataFolders(const DataFolders& folders) = 0;

    // --- fonts ---
    // A readable TrueType or OpenType file for `pattern` ("DejaVu Sans:bold", "sans-serif"), or ""
    // when the platform has none (the GUI then draws with its built-in bitmap font).
    virtual std::string findFont(const std::string& pattern) const = 0;

    // --- language ---
    // The player's languages as the system gives them, most wanted first ("de_AT", "de", "en");
    // empty where it says nothing (the game then speaks English unless its option says otherwise).
    virtual std::vector<std::string> preferredLanguages() const { return {}; }

    // --- the world outside the game ---
    // Hands an http(s) address, already checked, to the system's browser; false with `error`
    // when it could not be handed over.
    virtual bool openUrl(const std::string& url, std::string& error) = 0;
    // Once a frame: logs what became of addresses handed over earlier (an opener that failed).
    virtual void collectOpeners(Log& log) = 0;
    // The system clipboard, where there is one right now (the desktop's needs a window open).
    virtual bool hasClipboard() const = 0;
    virtual bool setClipboardText(const std::string& text, std::string& error) = 0;
    virtual std::string clipboardText() const = 0;
    // The system's own way to pass a title and a text on to another app (a share sheet); where it
    // has none the share button copies them to the clipboard.
    virtual bool canShare() const = 0;
    virtual bool share(const std::string& subject, const std::string& text, std::string& error) = 0;

    // --- windows and the frame loop ---
    // The OpenGL context its windows get and the GLSL dialect of their shaders; nullopt where the
    // platform has no windows.
    virtual std::optional<GlContextSpec> glContext() const = 0;
    // Runs the game's frames: calls loop->step() once a frame, waiting between steps as each asks,
    // until one says the game is over, and returns that step's exit status. The platform holds
    // the loop until then. Quitting is the loop's end: the desktop returns here and the program
    // exits; a browser, whose frames come from the page, stops calling and never returns.
    virtual int runFrames(std::unique_ptr<FrameLoop> loop) = 0;
};

}  // namespace lh
