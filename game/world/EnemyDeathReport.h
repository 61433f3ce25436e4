#pragma once
// An enemy's death as the level counts it: after the controller's own death steps, an enemy that
// dies playing its death animation (death types Animation and AnimationWithRagdoll) counts one
// towards the level's targets, the counter that put-out fires raise too. A pure ragdoll death
// counts nothing.

#include "platform/characters/DeathBehaviour.h"

namespace rr {

class EnemyDeathReport : public AIDeath {
public:
    static void reflect(Reflect<EnemyDeathReport>& r);
    void die(ThirdPersonCharacter& character) override;
};

}  // namespace rr
