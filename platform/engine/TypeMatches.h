#pragma once
// Which C++ classes the components of one registered type are instances of. getComponent<T> asks
// this of every component it passes, many times a step; a dynamic_cast answers it the first time
// for each T, and a small hash table of the answers every time after. Every component of a
// registered type is of exactly that class (the registry makes them), so one answer holds for
// all of them.

#include <cstdint>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace rr {

class Component;

class TypeMatches {
public:
    explicit TypeMatches(const std::type_info& exact) : exact_(&exact), known_(16) {}

    // Whether `c`, a component of this type, is a T.
    template <class T>
    bool match(const Component& c) const {
        if constexpr (std::is_base_of_v<T, Component>) {
            return true;
        } else {
            const std::type_info* asked = &typeid(T);
            if (asked == exact_) return true;
            for (size_t i = slotOf(asked);; i = (i + 1) & (known_.size() - 1)) {
                if (known_[i].type == asked) return known_[i].is;
                if (!known_[i].type) break;
            }
            const bool is = dynamic_cast<const T*>(&c) != nullptr;
            remember(asked, is);
            return is;
        }
    }

private:
    // Compared by address: two records of one class (possible across shared libraries) only
    // cost an extra entry, never a wrong answer.
    struct Known {
        const std::type_info* type = nullptr;  // null: a free slot
        bool is = false;
    };
    size_t slotOf(const std::type_info* type) const {
        return static_cast<size_t>((reinterpret_cast<uintptr_t>(type) >> 3) * 0x9E3779B97F4A7C15ull >> 32) &
               (known_.size() - 1);
    }
    // Kept at most half full, so a look-up ends within a slot or two.
    void remember(const std::type_info* type, bool is) const {
        if (2 * (count_ + 1) > known_.size()) {
            std::vector<Known> old(known_.size() * 2);
            old.swap(known_);
            count_ = 0;
            for (const Known& k : old)
                if (k.type) remember(k.type, k.is);
        }
        size_t i = slotOf(type);
        while (known_[i].type) i = (i + 1) & (known_.size() - 1);
        known_[i] = {type, is};
        ++count_;
    }

    const std::type_info* exact_;
    mutable std::vector<Known> known_;  // a power of two in size
    mutable size_t count_ = 0;
};

}  // namespace rr
