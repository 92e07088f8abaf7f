// SPDX-License-Identifier: MIT
// Runs the delayed sequences and delayed calls of every component on the scaled clock.
// Entries belong to a component and go with it: when its object stops being active in the
// hierarchy its sequences end; when it is destroyed its delayed calls end too.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Sequence.h"

namespace lh {

class Component;
class Engine;

class Scheduler {
public:
    explicit Scheduler(Engine& engine) : engine_(engine) {}
    ~Scheduler();

    void start(Component& owner, std::string_view name, Sequence sequence);
    void invoke(Component& owner, std::string_view operation, float delay);
    void cancelInvoke(const Component& owner, std::string_view operation);
    void cancelAllInvokes(const Component& owner);
    bool isInvoking(const Component& owner, std::string_view operation) const;
    int sequencesOf(const Component& owner) const;
    void stopSequences(const Component& owner);
    void forget(const Component& owner);  // the component is being destroyed

    // Resumes every sequence and fires every delayed call that is due; once per frame.
    void runDue();

private:
    struct Seq {
        Component* owner;
        std::string name;
        Sequence::Handle handle;
        bool running = false;  // inside resume(): its frame must not be destroyed yet
        bool dead = false;     // ended or stopped; removed after the walk
    };
    struct Call {
        Component* owner;
        std::string operation;
        double at;
        long frame;
    };
    // Resumes one sequence inside the callback boundary; false when it has finished or failed.
    void resume(Seq& s);
    void kill(Seq& s);
    void compact();

    Engine& engine_;
    std::vector<std::unique_ptr<Seq>> seqs_;  // stable addresses: sequences start sequences
    std::vector<Call> calls_;
    std::vector<Call> dueCalls_;
    int walking_ = 0;
};

}  // namespace lh
