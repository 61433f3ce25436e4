#pragma once
// The components that get one kind of per-frame call, in creation order. Removal leaves a hole
// that is swept out after the pass, so a pass over 10,000 components is one tight loop over a
// contiguous array. Components added during a pass wait until it ends.
//
// Each entry holds, beside its component, the loop that calls its type (`CallList::runOf`):
// that loop calls on through the entries after it while they are of the same type, as direct
// calls into the type's own override. A pass thus makes one indirect call per run of one type,
// not one virtual call per component, and never reads a component to learn where its call goes.

#include <algorithm>
#include <cstdint>
#include <exception>
#include <vector>

namespace rr {

class Component;

class CallList {
public:
    struct Entry;
    // An exception out of one component's call: the pass reports it and goes on with the next.
    struct Failure {
        Component* component = nullptr;
        std::exception_ptr error;
    };
    // Calls the components of entries [from, n) while they are of this run's type (holes are
    // skipped); returns where it stopped. An exception stops it just after the component that
    // threw, with `failure` filled in.
    using Run = size_t (*)(const Entry* entries, size_t from, size_t n, Failure& failure);
    struct Entry {
        uint64_t seq;
        Component* component;  // null once removed
        Run run;
    };

    // The run of type T whose call is `Call::call(T&)`, a direct call into T's own override:
    // every component of a registered type is exactly that class.
    template <class T, class Call>
    static size_t runOf(const Entry* entries, size_t from, size_t n, Failure& failure) {
        constexpr Run self = &runOf<T, Call>;
        size_t i = from;
        for (; i < n && entries[i].run == self; ++i) {
            Component* c = entries[i].component;
            if (!c) continue;
            try {
                Call::call(static_cast<T&>(*c));
            } catch (...) {
                failure = {c, std::current_exception()};
                return i + 1;
            }
        }
        return i;
    }

    void add(uint64_t seq, Component* c, Run run) {
        if (iterating_) {
            pending_.push_back({seq, c, run});
            return;
        }
        insertSorted({seq, c, run});
    }
    void remove(uint64_t seq) {
        for (Entry& e : pending_)
            if (e.seq == seq) e.component = nullptr;
        auto it = std::lower_bound(entries_.begin(), entries_.end(), seq,
                                   [](const Entry& e, uint64_t s) { return e.seq < s; });
        if (it != entries_.end() && it->seq == seq && it->component) {
            it->component = nullptr;
            holes_ = true;
        }
    }

    // Calls every component in order; onFailure(component, error) hears of each exception.
    template <class F>
    void forEach(F&& onFailure) {
        iterating_ = true;
        const size_t n = entries_.size();
        size_t i = 0;
        while (i < n) {
            Failure failure;
            i = entries_[i].run(entries_.data(), i, n, failure);
            if (failure.component) onFailure(*failure.component, failure.error);
        }
        iterating_ = false;
        sweep();
    }
    size_t size() const { return entries_.size(); }

private:
    void insertSorted(Entry e) {
        if (entries_.empty() || entries_.back().seq < e.seq) {
            entries_.push_back(e);
            return;
        }
        auto it = std::lower_bound(entries_.begin(), entries_.end(), e.seq,
                                   [](const Entry& x, uint64_t s) { return x.seq < s; });
        if (it != entries_.end() && it->seq == e.seq)
            *it = e;
        else
            entries_.insert(it, e);
    }
    void sweep() {
        if (holes_) {
            std::erase_if(entries_, [](const Entry& e) { return e.component == nullptr; });
            holes_ = false;
        }
        for (const Entry& e : pending_)
            if (e.component) insertSorted(e);
        pending_.clear();
    }

    std::vector<Entry> entries_;
    std::vector<Entry> pending_;
    bool iterating_ = false;
    bool holes_ = false;
};

}  // namespace rr
