// SPDX-License-Identifier: MIT
// Any body counts, truck or not; the controller decides whether this checkpoint is the current one
// by listening to it or not.
#include "game/level/Checkpoint.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace game {

int Checkpoint::Notification::add(Handler h) {
    int token = nextToken_++;
    handlers_.emplace_back(token, std::move(h));
    return token;
}

void Checkpoint::Notification::remove(int token) {
    auto it = std::find_if(handlers_.begin(), handlers_.end(), [token](const auto& e) { return e.first == token; });
    if (it != handlers_.end()) handlers_.erase(it);
}

void Checkpoint::Notification::fire() {
    // A handler may remove itself (or add others) while it runs: call the list as it was.
    auto snapshot = handlers_;
    for (auto& entry : snapshot) entry.second();
}

void Checkpoint::onTriggerEnter(lh::Object&) {
    log().info("Activate");
    if (!CheckpointActivated.empty()) CheckpointActivated.fire();
}

}  // namespace game
