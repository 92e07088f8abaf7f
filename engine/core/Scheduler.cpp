// SPDX-License-Identifier: MIT
// Delayed sequences and delayed calls on the scaled clock.
#include "engine/core/Scheduler.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"

namespace lh {

// Runs coroutines and named component operations that wait on the scaled clock. start() runs a
// coroutine up to its first wait, and runDue() later resumes it once its wake time and a new frame
// have come. Both go through resume(), which also turns an error or a finished coroutine into a
// kill(). Killing marks the entry dead, and compact() erases it only when walking_ is back at
// zero, so code run from a sequence may start or stop others. Delayed calls live in a separate
// list and leave it before they fire.
Scheduler::~Scheduler() {
    for (auto& s : seqs_)
        if (s->handle) s->handle.destroy();
}

void Scheduler::start(Component& owner, std::string_view name, Sequence sequence) {
    Sequence::Handle h = sequence.release();
    if (!h) return;
    // A wait reads the clock and frame through these pointers when it begins, so they must be set
    // before the first resume; otherwise it would count from time 0 and frame 0.
    h.promise().clock = engine_.time().clockPtr();
    h.promise().frame = engine_.time().framePtr();
    auto seq = std::make_unique<Seq>(Seq{&owner, std::string(name), h});
    Seq& s = *seq;
    seqs_.push_back(std::move(seq));
    // While this is above zero no entry is erased, even if the coroutine starts or stops other
    // sequences.
    ++walking_;
    resume(s);  // runs at once up to the first wait
    --walking_;
    if (walking_ == 0) compact();
}

void Scheduler::resume(Seq& s) {
    if (s.dead || !s.handle) return;
    // Destroying a coroutine that is not suspended is undefined behaviour, so while this is set
    // kill() only marks the entry dead.
    s.running = true;
    s.handle.resume();
    s.running = false;
    // The promise catches whatever the coroutine throws, so nothing escapes resume(); it is
    // rethrown here only to tell its type.
    if (s.handle.promise().error) {
        try {
            std::rethrow_exception(s.handle.promise().error);
        } catch (const std::exception& e) { engine_.reportCallbackError(s.owner, s.name, e); } catch (...) {
            engine_.log().error(std::string(s.owner->typeName()) + ": unknown error (in " + s.name + ")");
        }
        s.dead = true;
    }
    if (s.handle.done()) s.dead = true;
    // Also frees a sequence that was stopped from inside its own run, now that running is false
    // again.
    if (s.dead) kill(s);
}

void Scheduler::kill(Seq& s) {
    s.dead = true;
    if (s.running) return;  // destroyed when its resume returns
    if (s.handle) s.handle.destroy();
    s.handle = {};
}

void Scheduler::compact() {
    seqs_.erase(std::remove_if(seqs_.begin(), seqs_.end(), [](auto& s) { return s->dead && !s->running; }),
                seqs_.end());
}

void Scheduler::runDue() {
    const double now = engine_.time().now();
    const long frame = engine_.time().frameCount();
    ++walking_;
    // Sequences started during this walk are not resumed again in the same frame.
    const size_t count = seqs_.size();
    for (size_t i = 0; i < count && i < seqs_.size(); ++i) {
        Seq& s = *seqs_[i];
        if (s.dead || !s.handle) continue;
        auto& p = s.handle.promise();
        // A wait of 0 seconds begun in frame 10 is passed over in frame 10 and can end in frame 11
        // at the earliest.
        if (p.suspendedInFrame >= frame) continue;
        // The tolerance absorbs rounding in the summed clock: at 0.49999995 a wait until 0.5
        // counts as over instead of costing another frame.
        if (now + 1e-7 < p.wakeAt) continue;
        resume(s);
    }
    --walking_;
    if (walking_ == 0) compact();

    dueCalls_.clear();
    for (auto it = calls_.begin(); it != calls_.end();) {
        if (it->frame < frame && now + 1e-7 >= it->at) {
            // Due calls are moved out before any runs, because an operation may call invoke() and
            // grow calls_ under the iterator.
            dueCalls_.push_back(std::move(*it));
            it = calls_.erase(it);
        } else {
            ++it;
        }
    }
    // Earlier due times fire first; equal ones keep the order in which they were invoked.
    std::stable_sort(dueCalls_.begin(), dueCalls_.end(), [](const Call& a, const Call& b) { return a.at < b.at; });
    for (const Call& c : dueCalls_) {
        Component* owner = c.owner;
        engine_.guard(owner, c.operation, [&] {
            if (auto err = engine_.registry().call(*owner, c.operation, std::nullopt))
                engine_.log().error(std::string(owner->typeName()) + ": " + *err);
        });
    }
    dueCalls_.clear();
}

void Scheduler::invoke(Component& owner, std::string_view operation, float delay) {
    calls_.push_back(Call{&owner, std::string(operation), engine_.time().now() + delay, engine_.time().frameCount()});
}

void Scheduler::cancelInvoke(const Component& owner, std::string_view operation) {
    std::erase_if(calls_, [&](const Call& c) { return c.owner == &owner && c.operation == operation; });
}

void Scheduler::cancelAllInvokes(const Component& owner) {
    std::erase_if(calls_, [&](const Call& c) { return c.owner == &owner; });
}

bool Scheduler::isInvoking(const Component& owner, std::string_view operation) const {
    return std::any_of(calls_.begin(), calls_.end(),
                       [&](const Call& c) { return c.owner == &owner && c.operation == operation; });
}

int Scheduler::sequencesOf(const Component& owner) const {
    return static_cast<int>(
        std::count_if(seqs_.begin(), seqs_.end(), [&](auto& s) { return s->owner == &owner && !s->dead; }));
}

void Scheduler::stopSequences(const Component& owner) {
    for (auto& s : seqs_)
        if (s->owner == &owner && !s->dead) kill(*s);
    if (walking_ == 0) compact();
}

void Scheduler::forget(const Component& owner) {
    stopSequences(owner);
    cancelAllInvokes(owner);
}

}  // namespace lh
