#pragma once
// The component a scene object must carry for the game to use it. Its absence is a fault of the
// scene content; it is raised as an error that names the object, and the engine logs it and ends
// only the call that needed it.

#include <fmt/format.h>

#include <stdexcept>

#include "platform/engine/GameObject.h"
#include "platform/engine/Reflection.h"

namespace rr {

template <class T>
T& required(const GameObject& object) {
    if (T* c = object.getComponent<T>()) return *c;
    throw std::runtime_error(
        fmt::format("\"{}\" has no {}", object.path(), object.registeredType(typeid(T)).name));
}

// The same, on the object or any of its children, shown or hidden.
template <class T>
T& requiredInChildren(const GameObject& object) {
    if (T* c = object.getComponentInChildren<T>(true)) return *c;
    throw std::runtime_error(fmt::format("\"{}\" has no {} in it or its children", object.path(),
                                         object.registeredType(typeid(T)).name));
}

// Puts an object where another stands: the position first, then the rotation.
inline void placeAt(GameObject& object, const Transform& where) {
    object.transform().setPosition(where.position());
    object.transform().setRotation(where.rotation());
}

}  // namespace rr
