#pragma once
// Which deaths the level hears of: those that play the death animation.

#include "platform/characters/ThirdPersonCharacter.h"

namespace rr {

inline bool playsDeathAnimation(DeathType type) {
    return type == DeathType::Animation || type == DeathType::AnimationWithRagdoll;
}

}  // namespace rr
