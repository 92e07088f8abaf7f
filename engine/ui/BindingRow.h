// SPDX-License-Identifier: MIT
// One action on the options' controls page: its two keys and its pad button, each on a button
// that, pressed, waits for the key or button to bind ("PRESS A KEY"), and a note naming the other
// actions that share one of them.
//
//     {"type": "BindingRow", "action": "accelerate", "key1": ".../Key1", "key2": ".../Key2",
//      "pad": ".../Pad", "conflict": ".../Conflict"}
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Refs.h"
#include "engine/data/TypeBuilder.h"
#include "engine/ui/UiText.h"

namespace lh {

class BindingRow : public Component {
public:
    std::string action;
    ComponentRef<UiText> key1, key2, pad, conflict;

    // A name that is no option (a slip in the scene) is said once; the row then shows nothing.
    void start() override;
    void update() override;
    void RebindKey1();
    void RebindKey2();
    void RebindPad();

    static void reflect(TypeBuilder<BindingRow>& t) {
        t.field("action", &BindingRow::action)
            .field("key1", &BindingRow::key1)
            .field("key2", &BindingRow::key2)
            .field("pad", &BindingRow::pad)
            .field("conflict", &BindingRow::conflict)
            .op("RebindKey1", &BindingRow::RebindKey1)
            .op("RebindKey2", &BindingRow::RebindKey2)
            .op("RebindPad", &BindingRow::RebindPad);
    }
};

}  // namespace lh
