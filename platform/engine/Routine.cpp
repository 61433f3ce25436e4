/*
 * Each co_await records its clock, the current frame and, for timed waits, a wake time on that
 * clock in the promise, then suspends; engine must be set before a routine reaches its first wait.
 */
#include "platform/engine/Routine.h"

#include "platform/engine/Engine.h"

namespace rr {

std::suspend_always Routine::promise_type::await_transform(NextFrame) {
    clock = Clock::Frame;
    waitFrame = engine->time().frameCount();
    return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitSeconds w) {
    clock = Clock::Game;
    waitFrame = engine->time().frameCount();
    wakeAt = engine->time().time() + w.seconds;
    return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitRealSeconds w) {
    clock = Clock::Real;
    waitFrame = engine->time().frameCount();
    wakeAt = engine->time().realtimeSinceStartup() + w.seconds;
    return {};
}

}  // namespace rr
