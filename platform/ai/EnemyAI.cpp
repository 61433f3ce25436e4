/*
 * Steers an enemy through its character and animator. Each frame update() settles on a target,
 * measures the level distance to it and takes one of three courses: stand idle beyond sight, walk
 * closer, or face the target and strike at intervals.
 */
#include "platform/ai/EnemyAI.h"

#include "platform/characters/ThirdPersonCharacter.h"
#include "platform/components/Animator.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Reflection.h"

namespace rr {

void EnemyAI::reflect(Reflect<EnemyAI>& r) {
    r.field("target", &EnemyAI::target)
        .field("sightRange", &EnemyAI::sightRange)
        .field("attackRange", &EnemyAI::attackRange)
        .field("attackDamage", &EnemyAI::attackDamage)
        .field("attackInterval", &EnemyAI::attackInterval);
}

void EnemyAI::update() {
    ThirdPersonCharacter* self = getComponent<ThirdPersonCharacter>();
    if (!self || self->isDead()) return;
    // A missing or hidden target is replaced by the object tagged "Player"; if none is found, the
    // test further down ends the attack.
    if (!target || !target->gameObject().activeInHierarchy())
        if (GameObject* player = engine().findWithTag("Player")) target = &player->transform();
    Animator* animator = gameObject().getComponentInChildren<Animator>(true);
    const auto attacking = [&](bool on) {
        if (animator) animator->setBool("isAttacking", on);
    };
    if (!target || !target->gameObject().activeInHierarchy()) return attacking(false);
    Vec3 gap = target->position() - transform().position();
    gap.y = 0;
    const float distance = glm::length(gap);
    if (distance > sightRange) return attacking(false);
    if (distance > attackRange) {
        // Dividing by the distance leaves a direction of length 1, so the gap's size does not
        // affect the move.
        self->move(gap / distance);
        return attacking(false);
    }
    // With almost no gap there is no direction to face, so the old heading stays.
    if (distance > 1e-4f) transform().lookAt(transform().position() + gap);
    attacking(true);
    const double now = engine().time().time();
    // The time of the next blow is kept when the target steps out of range, so returning early
    // does not bring it sooner.
    if (now < nextStrike_) return;
    nextStrike_ = now + attackInterval;
    ++strikes_;
    if (auto* victim = target->gameObject().getComponentInParent<ThirdPersonCharacter>()) victim->takeDamage(attackDamage);
}

}  // namespace rr
