#pragma once
// Holds the game's animation clips for the animators of every scene, read once at start-up
// from the content's settings/animations.json. A broken table is logged as errors and the
// animations it spoils stay at rest; nothing else of the game depends on it.

#include "platform/animation/AnimationClips.h"
#include "platform/engine/EngineModule.h"

namespace rr {

class Engine;

class AnimationModule : public EngineModule {
public:
    explicit AnimationModule(Engine& engine);
    // A table given directly, as a test does.
    explicit AnimationModule(AnimationClips clips) : clips_(std::move(clips)) {}

    const AnimationClips& clips() const { return clips_; }

private:
    AnimationClips clips_;
};

}  // namespace rr
