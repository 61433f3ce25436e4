/*
 * Runs the inherited death steps first, then, for a death type that plays the animation, raises
 * the animator's isDead flag and marks the level as failed. Other death types end after the
 * inherited steps.
 */
#include "game/world/PlayerDeathReport.h"

#include "game/play/Required.h"
#include "game/state/GameConstants.h"
#include "game/world/DeathTypes.h"
#include "platform/characters/ThirdPersonCharacter.h"
#include "platform/components/Animator.h"
#include "platform/engine/Engine.h"

namespace rr {

void PlayerDeathReport::reflect(Reflect<PlayerDeathReport>&) {}

void PlayerDeathReport::die(ThirdPersonCharacter& character) {
    PlayerDeath::die(character);
    if (!playsDeathAnimation(character.deathType)) return;
    requiredInChildren<Animator>(gameObject()).setBool("isDead", true);
    GameConstants::isLevelFail = true;
    log().info("PlayerDead");
}

}  // namespace rr
