#pragma once
// Raising a callback on an object: one guarded call into each enabled component, in order. A
// callback that hides or kills the object ends the round, so nothing reaches a dead object.

#include "platform/engine/Engine.h"

namespace rr {

template <class F>
void callComponents(Engine& engine, GameObject& o, const char* what, const F& call) {
    // Indexes: a callback may add components to the object.
    for (size_t i = 0; i < o.components().size(); ++i) {
        if (!o.isAlive() || !o.activeInHierarchy()) return;
        Component* c = o.components()[i].get();
        if (!c->enabled()) continue;
        engine.guarded(c, what, [&] { call(*c); });
    }
}

}  // namespace rr
