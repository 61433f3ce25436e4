#pragma once
// Which C++ classes the components of one registered type are instances of. getComponent<T> asks
// this of every component it passes, many times a step; a dynamic_cast answers it the first time
// for each T, and a small table every time after. Every component of a registered type is of
// exactly that class (the registry makes them), so one answer holds for all of them.

#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

namespace rr {

class Component;

class TypeMatches {
public:
    explicit TypeMatches(const std::type_info& exact) : exact_(&exact) {}

    // Whether `c`, a component of this type, is a T.
    template <class T>
    bool match(const Component& c) const {
        if constexpr (std::is_base_of_v<T, Component>) {
            return true;
        } else {
            const std::type_info* asked = &typeid(T);
            if (asked == exact_) return true;
            for (const auto& [type, is] : known_)
                if (type == asked) return is;
            const bool is = dynamic_cast<const T*>(&c) != nullptr;
            known_.emplace_back(asked, is);
            return is;
        }
    }

private:
    const std::type_info* exact_;
    // Compared by address: two records of one class (possible across shared libraries) only
    // cost an extra entry, never a wrong answer.
    mutable std::vector<std::pair<const std::type_info*, bool>> known_;
};

}  // namespace rr
