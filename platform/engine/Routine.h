#pragma once
// Waiting routines: coroutines that run in steps. A routine starts at once and runs to its
// first wait; the engine resumes it when the wait is over, and never in the frame the wait
// began. Game-time waits stop while the time scale is 0; real-time waits run on. A routine ends
// with its component.
//
//   Routine blink() { while (true) { co_await WaitSeconds{0.5f}; toggle(); } }
//   startRoutine(blink());

#include <coroutine>
#include <exception>
#include <utility>

namespace rr {

class Engine;

struct WaitSeconds {
    float seconds;
};
struct WaitRealSeconds {
    float seconds;
};
struct NextFrame {};

class Routine {
public:
    enum class Clock { Frame, Game, Real };

    struct promise_type {
        Engine* engine = nullptr;
        Clock clock = Clock::Frame;
        double wakeAt = 0;
        long waitFrame = -1;  // the frame the current wait began in
        std::exception_ptr error;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }

        std::suspend_always await_transform(WaitSeconds w);
        std::suspend_always await_transform(WaitRealSeconds w);
        std::suspend_always await_transform(NextFrame);
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            reset();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    ~Routine() { reset(); }

    Handle release() { return std::exchange(handle_, {}); }

private:
    explicit Routine(Handle h) : handle_(h) {}
    void reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

}  // namespace rr
