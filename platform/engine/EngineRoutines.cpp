// Routines: coroutines a component runs across frames, resumed once their wait is over.

#include <algorithm>

#include "platform/engine/Engine.h"

namespace rr {

void Engine::startRoutine(Component& c, Routine routine) {
    Routine::Handle h = routine.release();
    if (!h) return;
    h.promise().engine = this;
    routines_.push_back({h, &c, c.lifeToken(), false});
    RoutineEntry entry = routines_.back();
    if (!resumeRoutine(entry)) {
        // Finished in its first step; it may have started others, so find it again.
        for (RoutineEntry& r : routines_)
            if (r.handle == h) r.handle = {};
        h.destroy();
    }
}

void Engine::stopRoutines(Component& c) {
    for (RoutineEntry& r : routines_)
        if (r.owner == &c) r.stopped = true;
}

bool Engine::resumeRoutine(RoutineEntry& r) {
    Routine::Handle h = r.handle;
    guarded(r.owner, "routine", [h] { h.resume(); });
    if (h.promise().error) {
        std::exception_ptr e = std::exchange(h.promise().error, nullptr);
        reportError(r.owner, "routine", e);
    }
    return !h.done();
}

void Engine::runRoutines() {
    const size_t n = routines_.size();
    for (size_t i = 0; i < n; ++i) {
        RoutineEntry r = routines_[i];
        if (!r.handle || r.stopped || !r.token->alive) continue;
        const Routine::promise_type& p = r.handle.promise();
        // A wait begun in this frame (by an update, a start, a delayed call) ends at the earliest
        // in the next one, so "next frame" and a wait of no seconds mean what they say.
        if (p.waitFrame == time_.frameCount_) continue;
        const bool due = p.clock == Routine::Clock::Frame ||
                         (p.clock == Routine::Clock::Game && time_.time_ + kTimeEpsilon >= p.wakeAt) ||
                         (p.clock == Routine::Clock::Real && time_.realTime_ + kTimeEpsilon >= p.wakeAt);
        if (!due) continue;
        if (!resumeRoutine(r)) {
            r.handle.destroy();
            routines_[i].handle = {};
        }
    }
    for (RoutineEntry& r : routines_)
        if (r.handle && (r.stopped || !r.token->alive)) {
            r.handle.destroy();
            r.handle = {};
        }
    std::erase_if(routines_, [](const RoutineEntry& r) { return !r.handle; });
}

}  // namespace rr
