// SPDX-License-Identifier: MIT
// The share button's component: hands the game's title and store link to the platform's send
// intent (through the Java bridge) or its share sheet, so the player can pass them on through any
// app that takes plain text. Where there is neither (the desktop) the two are copied to the
// clipboard and a short note says so.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/data/TypeBuilder.h"

namespace lh {
class JavaBridge;
}

namespace game {

class Share : public lh::Component {
public:
    // Reads the subject and text from the settings share.subject and share.text.
    void awake() override;

    // The button's operation. A platform failure (no app accepts the intent) ends it at that
    // step, as an error the button's callback boundary logs; nothing is shown to the player.
    void shareText();

    static void reflect(lh::TypeBuilder<Share>& t) { t.op("shareText", &Share::shareText); }

private:
    void sendIntent(lh::JavaBridge& bridge);
    bool copyToClipboard();  // false when the clipboard refused the text

    std::string subject;
    std::string body;
};

}  // namespace game
