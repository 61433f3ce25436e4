#pragma once
// The pending work of a simulated SDK (a load answering after its latency, a form answer, ...):
// actions due at a real time of the host, run by the SDK's update() once per frame.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <utility>

#include "platform/sdk/SdkHost.h"

namespace rr::sdk {

class SdkEventQueue {
public:
    explicit SdkEventQueue(const SdkHost& host) : host_(host) {}

    void after(double delay, std::function<void()> action);
    // Runs every action due by now, earliest first, same due time in scheduling order. Actions
    // scheduled while it runs wait for the next call even when already due, so an answer never
    // arrives in the frame of the call that caused it.
    void update();
    double now() const { return host_.realTime(); }
    std::size_t size() const { return actions_.size(); }
    std::optional<double> nextDueTime() const;

private:
    const SdkHost& host_;
    std::map<std::pair<double, std::uint64_t>, std::function<void()>> actions_;
    std::uint64_t nextSequence_ = 0;
};

}  // namespace rr::sdk
