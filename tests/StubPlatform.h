// SPDX-License-Identifier: MIT
// A platform for tests that has a clipboard, a share sheet and a browser of its own: it writes
// down what it is handed, and refuses when told to.
#pragma once

#include <string>
#include <vector>

#include "engine/core/HeadlessPlatform.h"

namespace lhtest {

class StubPlatform : public lh::HeadlessPlatform {
public:
    bool clipboard = true;   // has a system clipboard now
    bool shareSheet = true;  // has a share sheet
    std::string refusal;     // non-empty: every request is refused with it

    std::string clipboardHeld;
    std::vector<std::string> opened;                          // addresses handed over
    std::vector<std::pair<std::string, std::string>> shared;  // (subject, text)
    int collections = 0;                                      // collectOpeners calls

    bool openUrl(const std::string& url, std::string& error) override {
        if (refuse(error)) return false;
        opened.push_back(url);
        return true;
    }
    void collectOpeners(lh::Log&) override { ++collections; }
    bool hasClipboard() const override { return clipboard; }
    bool setClipboardText(const std::string& text, std::string& error) override {
        if (refuse(error)) return false;
        clipboardHeld = text;
        return true;
    }
    std::string clipboardText() const override { return clipboardHeld; }
    bool canShare() const override { return shareSheet; }
    bool share(const std::string& subject, const std::string& text, std::string& error) override {
        if (refuse(error)) return false;
        shared.emplace_back(subject, text);
        return true;
    }

private:
    bool refuse(std::string& error) const {
        error = refusal;
        return !refusal.empty();
    }
};

}  // namespace lhtest
