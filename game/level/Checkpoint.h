// SPDX-License-Identifier: MIT
// One checkpoint of a checkpoint chain: a trigger volume that, when any body enters it, writes
// "Activate" to the log and fires its notification to whoever listens (its chain controller).
#pragma once

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/data/TypeBuilder.h"

namespace game {

class Checkpoint : public lh::Component {
public:
    // A multicast notification without arguments: handlers are added and removed by the token
    // that add() returns; firing calls every handler that was added when the firing began.
    class Notification {
    public:
        using Handler = std::function<void()>;
        int add(Handler h);
        void remove(int token);
        void fire();
        bool empty() const { return handlers_.empty(); }
        int count() const { return static_cast<int>(handlers_.size()); }

    private:
        std::vector<std::pair<int, Handler>> handlers_;
        int nextToken_ = 1;
    };

    Notification CheckpointActivated;

    void onTriggerEnter(lh::Object& other) override;

    static void reflect(lh::TypeBuilder<Checkpoint>&) {}
};

}  // namespace game
