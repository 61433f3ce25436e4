// Named delayed calls: an operation of a component, asked for by name, run after a delay of
// game time.

#include <algorithm>
#include <cmath>
#include <fmt/format.h>

#include "platform/engine/Engine.h"

namespace rr {

namespace {
// Pending calls live in a four-way heap: half the depth of a binary one, and the children of
// a node share a cache line or two, which is what a pop over 100,000 pending calls pays for.
// Calls with the same due time run in the order they were scheduled.
template <class I>
bool runsBefore(const I& a, const I& b) {
    return a.key < b.key;
}

int64_t toMicros(double seconds) { return static_cast<int64_t>(std::llround(seconds * 1e6)); }

// Puts `item` at the hole `i`, or above it as far as it runs before its parents.
template <class I>
void siftUp(std::vector<I>& heap, size_t i, I item) {
    while (i > 0) {
        const size_t parent = (i - 1) / 4;
        if (!runsBefore(item, heap[parent])) break;
        heap[i] = heap[parent];
        i = parent;
    }
    heap[i] = item;
}

template <class I>
void heapPush(std::vector<I>& heap, I item) {
    heap.push_back(item);
    siftUp(heap, heap.size() - 1, item);
}

// The hole left at the top walks down to a leaf along the earliest children, and the last call
// climbs from there to its place: it belongs near the bottom, so this spares comparing it at
// every level on the way down.
template <class I>
void heapPop(std::vector<I>& heap) {
    const I last = heap.back();
    heap.pop_back();
    const size_t n = heap.size();
    if (n == 0) return;
    size_t i = 0;
    while (true) {
        const size_t first = 4 * i + 1;
        if (first >= n) break;
        size_t best = first;
        const size_t end = std::min(first + 4, n);
        for (size_t c = first + 1; c < end; ++c)
            if (runsBefore(heap[c], heap[best])) best = c;
        heap[i] = heap[best];
        i = best;
    }
    siftUp(heap, i, last);
}
}  // namespace

void Engine::scheduleInvoke(Component& c, std::string_view opName, float delay) {
    const OpInfo* op = c.info_->op(opName);
    if (!op || op->arg != ArgKind::None) {
        log_.warning(fmt::format("Trying to Invoke method: {}.{} couldn't be called.", c.info_->name, opName));
        return;
    }
    // A destroyed component's calls never run (its memory goes at the end of the frame).
    if (!c.isAlive()) return;
    uint32_t slot;
    if (freeInvokeSlots_.empty() && invokeSlots_.size() >= (1u << 24)) {
        log_.error(fmt::format("Too many delayed calls pending; {}.{} was dropped", c.info_->name, opName));
        return;
    }
    if (freeInvokeSlots_.empty()) {
        slot = static_cast<uint32_t>(invokeSlots_.size());
        invokeSlots_.emplace_back();
    } else {
        slot = freeInvokeSlots_.back();
        freeInvokeSlots_.pop_back();
    }
    Component::PendingCalls& calls = pendingCalls(c, *op);
    ++calls.live;
    ++c.queuedInvokes_;
    invokeSlots_[slot] = {&c, op, calls.epoch};
    const auto due = static_cast<unsigned __int128>(toMicros(time_.time_ + std::max(0.0f, delay)));
    heapPush(invokes_, Invoke{(due << 64) | (nextInvokeSeq_++ << 24) | slot});
}

Component::PendingCalls& Engine::pendingCalls(Component& c, const OpInfo& op) {
    for (Component::PendingCalls& calls : c.invokes_)
        if (calls.op == &op) return calls;
    return c.invokes_.emplace_back(Component::PendingCalls{&op, 0, 0});
}

void Engine::cancelInvoke(Component& c, std::string_view op) {
    for (Component::PendingCalls& calls : c.invokes_)
        if (calls.live > 0 && (op.empty() || calls.op->name == op)) {
            calls.live = 0;
            ++calls.epoch;
        }
}

bool Engine::isInvoking(const Component& c, std::string_view op) const {
    for (const Component::PendingCalls& calls : c.invokes_)
        if (calls.live > 0 && (op.empty() || calls.op->name == op)) return true;
    return false;
}

std::optional<double> Engine::invokeDue(const Component& c, std::string_view op) const {
    if (!isInvoking(c, op)) return std::nullopt;
    std::optional<int64_t> earliest;
    for (const Invoke& i : invokes_) {
        const InvokeSlot& s = invokeSlots_[i.slot()];
        if (s.target != &c || s.op->name != op || (earliest && i.dueMicros() >= *earliest)) continue;
        for (const Component::PendingCalls& calls : c.invokes_)
            if (calls.op == s.op && calls.epoch == s.epoch) earliest = i.dueMicros();
    }
    return static_cast<double>(*earliest) / 1e6;
}

void Engine::runInvokes() {
    // Calls scheduled while these run wait for the next frame, even with no delay.
    const uint64_t firstNew = nextInvokeSeq_;
    while (!invokes_.empty()) {
        const Invoke& top = invokes_.front();
        if (top.dueMicros() > toMicros(time_.time_) + 1 || top.seq() >= firstNew) break;
        const uint32_t slot = top.slot();
        // The slot is a cache miss away; fetch it while the heap reorders.
        __builtin_prefetch(&invokeSlots_[slot]);
        heapPop(invokes_);
        const InvokeSlot call = invokeSlots_[slot];
        invokeSlots_[slot] = {};
        freeInvokeSlots_.push_back(slot);
        Component* target = call.target;
        if (!target) continue;
        --target->queuedInvokes_;
        Component::PendingCalls& calls = pendingCalls(*target, *call.op);
        if (calls.epoch != call.epoch) continue;  // cancelled
        --calls.live;
        const OpInfo* op = call.op;
        guarded(target, op->name.c_str(), [target, op] { op->call(*target, OpArg{}); });
    }
}

}  // namespace rr
