// SPDX-License-Identifier: MIT
// A multicast event of the simulated advert SDKs: handlers are added (and removed by the id that
// adding returned) and are called in the order they were added. Only the SDKs raise events, and
// only inside their update(), on the main thread.
#pragma once

#include <algorithm>   // std::find_if
#include <cstdint>     // handler ids
#include <functional>  // handlers
#include <utility>     // std::move
#include <vector>

namespace lh::ads {

// Wraps each handler call so the engine can catch a failing handler at its callback boundary and
// let the remaining handlers and events run. An empty guard calls the handler directly.
using CallbackGuard = std::function<void(const std::function<void()>& handler)>;

inline void callGuarded(const CallbackGuard& guard, const std::function<void()>& handler) {
    if (guard) {
        guard(handler);
    } else {
        handler();
    }
}

template <class... Args> class AdEvent {
public:
    using Handler = std::function<void(Args...)>;
    using Id = std::uint64_t;

    // Adds a handler; the id removes it again (a component that goes away must remove its own).
    Id add(Handler handler) {
        const Id id = nextId_++;
        handlers_.push_back({id, std::move(handler)});
        return id;
    }
    // Returns whether the handler was still attached.
    bool remove(Id id) {
        auto it = std::find_if(handlers_.begin(), handlers_.end(), [id](const Entry& e) { return e.id == id; });
        if (it == handlers_.end()) return false;
        handlers_.erase(it);
        return true;
    }
    std::size_t size() const { return handlers_.size(); }

    // Called by the SDKs. A handler added while the event is being raised waits for the next raise;
    // one removed meanwhile is not called.
    void raise(const CallbackGuard& guard, Args... args) const {
        std::vector<Id> ids;
        ids.reserve(handlers_.size());
        for (const Entry& e : handlers_) ids.push_back(e.id);
        for (Id id : ids) {
            auto it = std::find_if(handlers_.begin(), handlers_.end(), [id](const Entry& e) { return e.id == id; });
            if (it == handlers_.end()) continue;
            Handler handler = it->handler;  // a copy: the handler may remove itself
            callGuarded(guard, [&] { handler(args...); });
        }
    }

private:
    struct Entry {
        Id id;
        Handler handler;
    };
    std::vector<Entry> handlers_;
    Id nextId_ = 1;
};

}  // namespace lh::ads
