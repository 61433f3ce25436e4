#pragma once
// A routine of the player bot that runs one frame at a time: `co_yield kNextFrame` ends its
// frame, `co_await other()` runs another routine to its end inside it. The top routine is run by
// step(), once a frame, until it has finished.

#include <coroutine>
#include <exception>
#include <utility>

namespace rr::app {

struct NextFrame {};
inline constexpr NextFrame kNextFrame{};

class Frames {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct promise_type {
        Handle* innermost = nullptr;  // where the top routine keeps the one that runs now
        Handle caller;
        std::exception_ptr error;

        Frames get_return_object() { return Frames(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct BackToCaller {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(Handle done) noexcept {
                promise_type& p = done.promise();
                if (!p.caller) return std::noop_coroutine();
                *p.innermost = p.caller;
                return p.caller;
            }
            void await_resume() noexcept {}
        };
        BackToCaller final_suspend() noexcept { return {}; }
        std::suspend_always yield_value(NextFrame) noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };

    explicit Frames(Handle h) : handle_(h) {}
    Frames(Frames&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Frames& operator=(Frames&& other) noexcept {
        if (this != &other) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    ~Frames() {
        if (handle_) handle_.destroy();
    }

    // The top routine: runs it to the end of its next frame; false once it has finished.
    bool step() {
        if (!handle_ || handle_.done()) return false;
        if (!innermost_) {
            innermost_ = handle_;
            handle_.promise().innermost = &innermost_;
        }
        innermost_.resume();
        if (handle_.done() && handle_.promise().error) std::rethrow_exception(handle_.promise().error);
        return !handle_.done();
    }

    // Awaited inside another routine: runs this one in its place until it ends.
    bool await_ready() const noexcept { return false; }
    std::coroutine_handle<> await_suspend(Handle caller) noexcept {
        promise_type& p = handle_.promise();
        p.caller = caller;
        p.innermost = caller.promise().innermost;
        *p.innermost = handle_;
        return handle_;
    }
    void await_resume() const {
        if (handle_.promise().error) std::rethrow_exception(handle_.promise().error);
    }

private:
    Handle handle_;
    Handle innermost_;
};

}  // namespace rr::app
