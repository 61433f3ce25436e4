#pragma once
// Helpers of the world's components for lists that the scene fills: an entry that must be there,
// and a step of a show/hide cycle that sets the first objects of a list to a pattern.

#include <array>
#include <cstddef>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

namespace rr {

// Entry `index` of a list field; a list too short is a fault of the scene, raised as an error
// that names the field, so the engine logs it and ends only this call.
template <class T>
T& listEntry(const std::vector<Ref<T>>& list, size_t index, const char* field) {
    if (index >= list.size())
        throw std::runtime_error(std::string(field) + " has no entry " + std::to_string(index) + ", it holds " +
                                 std::to_string(list.size()));
    return *list[index];
}

// Shows objects[i] where shown[i] is true and hides it where false, for every i of the pattern.
template <size_t N>
void showPattern(const std::vector<Ref<GameObject>>& objects, const std::array<bool, N>& shown, const char* field) {
    for (size_t i = 0; i < N; ++i) listEntry(objects, i, field).setActive(shown[i]);
}

// One step of a show/hide cycle: which of the first N objects are shown, and the operation
// that the step schedules next.
template <size_t N>
struct CycleStep {
    std::array<bool, N> shown;
    const char* next;
};

// The text of validate() for a list that needs at least `least` entries, or empty.
inline std::string tooShort(const char* field, size_t size, size_t least) {
    if (size >= least) return {};
    return std::string(field) + " holds " + std::to_string(size) + " objects, needs at least " + std::to_string(least);
}

}  // namespace rr
