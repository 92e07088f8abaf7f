// SPDX-License-Identifier: MIT
// Delayed sequences: C++20 coroutines that wait in seconds of scaled time.
//
//     Sequence Crane::liftSlowly() {
//         ...; co_await seconds(0.5f); ...
//     }
//     startSequence("liftSlowly", liftSlowly());
//
// Starting one runs it at once up to its first wait. It belongs to the component that started it
// and ends (its frame freed) when that component's object stops being active in the hierarchy,
// is destroyed, or its scene is unloaded. A MissingReference thrown inside ends only the sequence.
#pragma once

#include <coroutine>
#include <exception>
#include <utility>

namespace lh {

class Sequence {
public:
    struct promise_type {
        double wakeAt = 0;          // scaled clock time at which the wait ends
        long suspendedInFrame = 0;  // a wait always lasts at least until the next frame
        const double* clock = nullptr;
        const long* frame = nullptr;
        std::exception_ptr error;

        Sequence get_return_object() { return Sequence{std::coroutine_handle<promise_type>::from_promise(*this)}; }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Sequence() = default;
    explicit Sequence(Handle h) : handle_(h) {}
    Sequence(Sequence&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Sequence& operator=(Sequence&& o) noexcept {
        if (this != &o) {
            reset();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    ~Sequence() { reset(); }

    Handle release() { return std::exchange(handle_, {}); }

private:
    void reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

// `co_await seconds(s)`: wait s seconds of scaled time (at least until the next frame).
struct WaitSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const noexcept {
        auto& p = h.promise();
        p.wakeAt = (p.clock ? *p.clock : 0.0) + seconds;
        p.suspendedInFrame = p.frame ? *p.frame : 0;
    }
    void await_resume() const noexcept {}
};

inline WaitSeconds seconds(float s) { return WaitSeconds{s}; }

}  // namespace lh
