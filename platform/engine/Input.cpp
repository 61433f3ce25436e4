/*
 * Applies queued key changes to the held, pressed and released sets at each beginFrame.
 */
#include "platform/engine/Input.h"

namespace rr {

float Input::getAxis(const std::string& name) const {
    auto it = axes_.find(name);
    return it == axes_.end() ? 0.0f : it->second;
}

void Input::queueTap(const std::string& name) {
    queued_.push_back({name, true});
    nextFrame_.push_back({name, false});
}

void Input::beginFrame() {
    pressed_.clear();
    released_.clear();
    for (const KeyEvent& e : queued_) {
        // A repeated press of a held key is not a new press.
        if (e.down && held_.insert(e.name).second) pressed_.insert(e.name);
        if (!e.down && held_.erase(e.name)) released_.insert(e.name);
    }
    // A tap's release waits here for the following beginFrame.
    queued_ = std::move(nextFrame_);
    nextFrame_.clear();
}

}  // namespace rr
