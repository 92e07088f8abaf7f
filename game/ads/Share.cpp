// SPDX-License-Identifier: MIT
// Sharing through the send intent, the platform's share sheet, or the clipboard on the desktop.
#include "game/ads/Share.h"

#include <stdexcept>

#include "engine/core/Engine.h"
#include "engine/core/Platform.h"
#include "engine/data/Settings.h"
#include "engine/services/Clipboard.h"
#include "engine/services/JavaBridge.h"
#include "engine/services/ShareChannel.h"
#include "engine/ui/Toast.h"

namespace game {

static std::string readSetting(const lh::Component& c, const char* key) {
    if (!c.settings().has(key))
        c.log().warning(std::string("Share: no setting named \"") + key + "\"; an empty text is shared in its place");
    return c.settings().getString(key);
}

void Share::awake() {
    subject = readSetting(*this, "share.subject");
    body = readSetting(*this, "share.text");
}

void Share::shareText() {
    auto* channel = engine().subsystem<lh::ShareChannel>();
    if (!channel) throw std::runtime_error("the engine has no share channel");
    if (lh::JavaBridge* java = channel->java()) {
        sendIntent(*java);
    } else if (lh::Platform& platform = engine().platform(); platform.canShare()) {
        std::string error;
        if (!platform.share(subject, body, error)) throw std::runtime_error("the share sheet refused it: " + error);
    } else if (!copyToClipboard()) {
        return;  // the clipboard said why on the log
    }
    channel->recordShare(subject, body);
}

void Share::sendIntent(lh::JavaBridge& bridge) {
    // Each press builds its own intent; every handle is let go when this call ends.
    lh::JavaClass intentClass = bridge.findClass("android.content.Intent");
    lh::JavaObject intent = bridge.newObject(intentClass, {});
    bridge.call(intent, "setAction", {bridge.staticString(intentClass, "ACTION_SEND")});
    bridge.call(intent, "setType", {"text/plain"});
    bridge.call(intent, "putExtra", {bridge.staticString(intentClass, "EXTRA_SUBJECT"), subject});
    bridge.call(intent, "putExtra", {bridge.staticString(intentClass, "EXTRA_TEXT"), body});
    lh::JavaObject activity = bridge.activity();
    bridge.call(activity, "startActivity", {intent});
}

bool Share::copyToClipboard() {
    auto* clipboard = engine().subsystem<lh::Clipboard>();
    if (!clipboard) throw std::runtime_error("the engine has no clipboard");
    // The title on its own line above the link, as a message would carry them.
    std::string text = subject.empty() ? body : body.empty() ? subject : subject + "\n" + body;
    if (!clipboard->setText(text)) return false;
    if (auto* toast = engine().subsystem<lh::Toast>())
        toast->show(subject.empty() ? std::string(tr("Copied to the clipboard"))
                                    : lh::format(tr("Copied to the clipboard: %s"), subject));
    return true;
}

}  // namespace game
