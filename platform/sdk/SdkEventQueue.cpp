/*
 * Keeps actions in a map ordered by due time and then by sequence number; update() takes out the
 * due ones and runs them one at a time.
 */
#include "platform/sdk/SdkEventQueue.h"

namespace rr::sdk {

void SdkEventQueue::after(double delay, std::function<void()> action) {
    actions_.emplace(std::make_pair(now() + delay, nextSequence_++), std::move(action));
}

void SdkEventQueue::update() {
    const double time = now();
    const std::uint64_t limit = nextSequence_;
    for (auto it = actions_.begin(); it != actions_.end() && it->first.first <= time;) {
        if (it->first.second >= limit) {
            ++it;
            continue;
        }
        // Moved out and erased before the call, since the action may itself change the map.
        std::function<void()> action = std::move(it->second);
        actions_.erase(it);
        action();
        // The action may have added entries before the one that was next: start again.
        it = actions_.begin();
    }
}

std::optional<double> SdkEventQueue::nextDueTime() const {
    if (actions_.empty()) return std::nullopt;
    return actions_.begin()->first.first;
}

}  // namespace rr::sdk
