/*
 * Loads the clip table at construction, then logs the errors that were collected; a missing file
 * logs none.
 */
#include "platform/animation/AnimationModule.h"

#include "platform/engine/Engine.h"

namespace rr {

AnimationModule::AnimationModule(Engine& engine) {
    std::vector<std::string> errors;
    clips_ = AnimationClips::load(engine.contentDir() / "settings" / "animations.json", errors);
    for (std::string& e : errors) engine.log().error(std::move(e));
}

}  // namespace rr
