// SPDX-License-Identifier: MIT
// The clipboard over SDL, with an in-memory stand-in for runs without a window.
#include "engine/services/Clipboard.h"

#include <SDL.h>

#include "engine/core/Log.h"

namespace lh {

Clipboard::Clipboard(Log& log, Mode mode) : log_(log), mode_(mode) {}

bool Clipboard::usesSystem() const { return mode_ == Mode::System && SDL_WasInit(SDL_INIT_VIDEO) != 0; }

bool Clipboard::setText(const std::string& text) {
    if (!usesSystem()) {
        memory_ = text;
        return true;
    }
    if (SDL_SetClipboardText(text.c_str()) != 0) {
        log_.error(std::string("clipboard: the text could not be copied: ") + SDL_GetError());
        return false;
    }
    memory_ = text;
    return true;
}

std::string Clipboard::text() const {
    if (!usesSystem()) return memory_;
    char* held = SDL_GetClipboardText();  // an empty string, never null, when it holds no text
    std::string out = held ? held : "";
    SDL_free(held);
    return out;
}

}  // namespace lh
