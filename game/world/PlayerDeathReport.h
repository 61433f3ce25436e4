#pragma once
// The player character's death as the level sees it: after the controller's own death steps, a
// death that plays the death animation (death types Animation and AnimationWithRagdoll) loses
// the level. A pure ragdoll death reports nothing.

#include "platform/characters/DeathBehaviour.h"

namespace rr {

class PlayerDeathReport : public PlayerDeath {
public:
    static void reflect(Reflect<PlayerDeathReport>& r);
    void die(ThirdPersonCharacter& character) override;
};

}  // namespace rr
