// SPDX-License-Identifier: MIT
// The channel a share leaves the game by: the Java bridge when there is one (on Android the
// platform glue hands it over at start-up, and the share button sends an intent through it), and
// the record of what the game has shared in this run, read by scenarios. Without a bridge the
// share goes to the platform's own send mechanism, or else to the clipboard.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Subsystem.h"
#include "engine/services/JavaBridge.h"

namespace lh {

class ShareChannel : public Subsystem {
public:
    // What has been handed to the platform's send mechanism (or the clipboard) in this run.
    struct ShareRecord {
        int sent = 0;
        std::string subject, text;  // of the last one sent
    };

    // The Java bridge, or null where the platform has none (the desktop).
    JavaBridge* java() const { return java_.get(); }
    // Hands the bridge over (null takes it away). Every handle it made must be gone by then.
    void setJava(std::unique_ptr<JavaBridge> bridge) { java_ = std::move(bridge); }

    // Counts one share that reached the platform.
    void recordShare(std::string subject, std::string text);
    const ShareRecord& shares() const { return shares_; }
    // The scenario counter: "sent" as a number in text, "subject", "text"; nullopt for others.
    std::optional<std::string> shareCounter(std::string_view name) const;

    // A new run shares afresh; the bridge is the platform's and stays.
    void relaunch() override { shares_ = {}; }

private:
    std::unique_ptr<JavaBridge> java_;
    ShareRecord shares_;
};

}  // namespace lh
