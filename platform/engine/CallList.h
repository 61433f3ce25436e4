#pragma once
// The components that get one kind of per-frame call, in creation order. Removal leaves a hole
// that is swept out after the pass, so a pass over 10,000 components is one tight loop over a
// contiguous array. Components added during a pass wait until it ends.

#include <algorithm>
#include <cstdint>
#include <vector>

namespace rr {

class Component;

class CallList {
public:
    struct Entry {
        uint64_t seq;
        Component* component;  // null once removed
    };

    void add(uint64_t seq, Component* c) {
        if (iterating_) {
            pending_.push_back({seq, c});
            return;
        }
        insertSorted({seq, c});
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

    template <class F>
    void forEach(F&& call) {
        iterating_ = true;
        const size_t n = entries_.size();
        for (size_t i = 0; i < n; ++i)
            if (Component* c = entries_[i].component) call(c);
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
            it->component = e.component;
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
