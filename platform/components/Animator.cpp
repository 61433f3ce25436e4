#include "platform/components/Animator.h"

#include "platform/engine/ComponentCalls.h"
#include "platform/engine/Reflection.h"

namespace rr {

void Animator::reflect(Reflect<Animator>& r) {
    r.field("controller", &Animator::controller)
        .field("animateAlways", &Animator::animateAlways)
        .field("speed", &Animator::speed)
        .field("parameters", &Animator::parameters)
        .field("ikPass", &Animator::ikPass);
}

bool Animator::getBool(const std::string& name) const {
    auto it = bools_.find(name);
    return it != bools_.end() && it->second;
}

void Animator::awake() {
    for (const std::string& p : parameters) bools_.emplace(p, false);
}

void Animator::update() {
    if (!ikPass) return;
    callComponents(engine(), gameObject(), "onAnimatorIK", [](Component& c) { c.onAnimatorIK(0); });
}

}  // namespace rr
