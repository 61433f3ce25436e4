/*
 * Chooses one clip from the parameters that hold and works out its pose on demand. The setters
 * stamp the game time, playing() weighs those stamps against the time of the last enabling to find
 * the clip and its start, and clipTime() and pose() measure from that start. No playback position
 * is stored or advanced by update(), which only passes on the IK call.
 */
#include "platform/components/Animator.h"

#include <algorithm>

#include "platform/animation/AnimationModule.h"
#include "platform/engine/ComponentCalls.h"
#include "platform/engine/Engine.h"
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

void Animator::setBool(const std::string& name, bool value) {
    // Only a change from false to true is stamped, so setting true every frame does not restart
    // the clip. The test must come before the write below, as it reads the old value.
    if (value && !getBool(name)) boolOnAt_[name] = engine().time().time();
    bools_[name] = value;
}

void Animator::setTrigger(const std::string& name) {
    triggers_.push_back(name);
    triggerAt_[name] = engine().time().time();
}

void Animator::awake() {
    // emplace keeps a value that setBool stored before awake.
    for (const std::string& p : parameters) bools_.emplace(p, false);
    if (const auto* clips = engine().module<AnimationModule>()) clips_ = &clips->clips().controller(controller);
}

void Animator::onEnable() { shownAt_ = engine().time().time(); }

const Clip* Animator::playing(double& startedAt) const {
    if (!clips_ || !isActiveAndEnabled()) return nullptr;
    const Clip* best = nullptr;
    for (const Clip& clip : *clips_) {
        double at = shownAt_;
        // A clip asked for while its object was hidden starts when the object is shown.
        if (clip.start == ClipStart::Bool) {
            if (!getBool(clip.parameter)) continue;
            const auto it = boolOnAt_.find(clip.parameter);
            if (it != boolOnAt_.end()) at = std::max(at, it->second);
        } else if (clip.start == ClipStart::Trigger) {
            const auto it = triggerAt_.find(clip.parameter);
            if (it == triggerAt_.end()) continue;
            at = std::max(at, it->second);
        }
        // The latest start wins, and on a tie the later clip in the list. Shown at 5 with a bool
        // turned on at 3, both starts count as 5.
        if (!best || at >= startedAt) best = &clip, startedAt = at;
    }
    return best;
}

const Clip* Animator::playingClip() const {
    double startedAt = 0;
    return playing(startedAt);
}

double Animator::clipTime() const {
    double startedAt = 0;
    if (!playing(startedAt)) return 0;
    // Started at 10, now 12, speed 0.5: 1 second into the clip.
    return (engine().time().time() - startedAt) * speed;
}

Pose Animator::pose() const {
    double startedAt = 0;
    const Clip* clip = playing(startedAt);
    if (!clip) return {};
    return evaluateClip(*clip, (engine().time().time() - startedAt) * speed);
}

void Animator::update() {
    if (!ikPass) return;
    callComponents(engine(), gameObject(), "onAnimatorIK", [](Component& c) { c.onAnimatorIK(0); });
}

}  // namespace rr
