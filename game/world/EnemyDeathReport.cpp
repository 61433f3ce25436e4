/*
 * Adds the level's bookkeeping to an enemy's death, for the death types that play an animation.
 */
#include "game/world/EnemyDeathReport.h"

#include "game/play/Required.h"
#include "game/state/GameConstants.h"
#include "game/world/DeathTypes.h"
#include "platform/characters/ThirdPersonCharacter.h"
#include "platform/components/Animator.h"
#include "platform/engine/Engine.h"

namespace rr {

void EnemyDeathReport::reflect(Reflect<EnemyDeathReport>&) {}

void EnemyDeathReport::die(ThirdPersonCharacter& character) {
    AIDeath::die(character);
    if (!playsDeathAnimation(character.deathType)) return;
    // Read after the base class has done its death steps, so the animator gets the state they
    // leave.
    requiredInChildren<Animator>(gameObject()).setBool("isDead", character.isDead());
    ++GameConstants::enemyDeadCount;
    log().info("enemyDead");
}

}  // namespace rr
