// SPDX-License-Identifier: MIT
// The clipboard over the platform's, with an in-memory stand-in for runs without one.
#include "engine/services/Clipboard.h"

#include "engine/core/Log.h"
#include "engine/core/Platform.h"

namespace lh {

Clipboard::Clipboard(Log& log, Mode mode, Platform& platform) : log_(log), mode_(mode), platform_(platform) {}

bool Clipboard::usesSystem() const { return mode_ == Mode::System && platform_.hasClipboard(); }

bool Clipboard::setText(const std::string& text) {
    if (!usesSystem()) {
        memory_ = text;
        return true;
    }
    std::string error;
    if (!platform_.setClipboardText(text, error)) {
        log_.error("clipboard: the text could not be copied: " + error);
        return false;
    }
    memory_ = text;
    return true;
}

std::string Clipboard::text() const { return usesSystem() ? platform_.clipboardText() : memory_; }

}  // namespace lh
