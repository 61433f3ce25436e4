/*
 * Carries a character through walking, damage and death. move() stores a wish that the next
 * update() turns into facing and motion and then clears, so walking on takes a fresh call each
 * frame. takeDamage() leads to die() when health runs out, which halts the walk, runs the
 * DeathBehaviour and then, depending on deathType, lets the body fall limp at once or after a
 * delay.
 */
#include "platform/characters/ThirdPersonCharacter.h"

#include <algorithm>

#include "platform/characters/DeathBehaviour.h"
#include "platform/components/Animator.h"
#include "platform/components/RigidBody.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Reflection.h"

namespace rr {

namespace {

Animator* animatorOf(const GameObject& o) { return o.getComponentInChildren<Animator>(true); }

// Turns `from` towards `to` about the vertical by at most `degrees`.
Quat turnTowards(const Quat& from, const Vec3& to, float degrees) {
    const Quat wanted = quatLookRotation(to);
    const float angle = glm::degrees(glm::angle(glm::inverse(from) * wanted));
    // The second test keeps a tiny angle out of the division below. With 90 degrees to go and 9
    // allowed, the slerp covers a tenth of the way.
    if (angle <= degrees || angle < 1e-3f) return wanted;
    return glm::slerp(from, wanted, degrees / angle);
}

// The bones' bodies follow the animation (kinematic) until the character falls limp.
void freeBones(const Transform& t) {
    // Starts at the children, so a body on the character's own object keeps its setting.
    for (Transform* child : t.children()) {
        for (RigidBody* bone : child->gameObject().getComponents<RigidBody>()) bone->isKinematic = false;
        freeBones(*child);
    }
}

}  // namespace

void ThirdPersonCharacter::reflect(Reflect<ThirdPersonCharacter>& r) {
    r.field("health", &ThirdPersonCharacter::health)
        .field("maxHealth", &ThirdPersonCharacter::maxHealth)
        .field("deathType", &ThirdPersonCharacter::deathType)
        .field("moveSpeed", &ThirdPersonCharacter::moveSpeed)
        .field("turnSpeed", &ThirdPersonCharacter::turnSpeed)
        .field("ragdollDelay", &ThirdPersonCharacter::ragdollDelay)
        .op("takeDamage", &ThirdPersonCharacter::takeDamage)
        .op("kill", &ThirdPersonCharacter::kill)
        .op("enableRagdoll", &ThirdPersonCharacter::enableRagdoll);
}

void ThirdPersonCharacter::awake() { health = std::min(health, maxHealth); }

void ThirdPersonCharacter::move(const Vec3& direction) {
    if (dead_) return;
    const Vec3 flat(direction.x, 0, direction.z);
    // Only a wish longer than 1 is shortened: (1, 0, 1) becomes unit length, so diagonals are no
    // faster, while a half-pushed stick still walks at half speed.
    wanted_ = glm::length(flat) > 1 ? glm::normalize(flat) : flat;
}

void ThirdPersonCharacter::update() {
    const Vec3 step = dead_ ? Vec3(0) : wanted_ * moveSpeed;
    wanted_ = Vec3(0);
    const bool walking = glm::length(step) > 1e-4f;
    if (Animator* a = animatorOf(gameObject()); a && !dead_) a->setBool("isWalking", walking);
    Transform& t = transform();
    if (walking) t.setRotation(turnTowards(t.rotation(), step, turnSpeed * engine().time().deltaTime()));
    RigidBody* body = getComponent<RigidBody>();
    if (body && !body->isKinematic) {
        // The vertical speed is kept so that falling goes on. Physics then moves the body, and the
        // return keeps the step from being applied twice.
        body->velocity = Vec3(step.x, body->velocity.y, step.z);
        return;
    }
    t.setPosition(t.position() + step * engine().time().deltaTime());
}

void ThirdPersonCharacter::takeDamage(float amount) {
    if (dead_ || amount <= 0) return;
    health = std::max(0.0f, health - amount);
    if (health <= 0) die();
}

// takeDamage() ignores amounts of 0 or less, so at least 1 is dealt; a character whose health is
// already 0 but who has not died still dies.
void ThirdPersonCharacter::kill() { takeDamage(std::max(health, 1.0f)); }

void ThirdPersonCharacter::die() {
    // Set before anything else, so damage dealt from within the behaviour's die() cannot start a
    // second death.
    dead_ = true;
    wanted_ = Vec3(0);
    if (Animator* a = animatorOf(gameObject())) a->setBool("isWalking", false);
    if (RigidBody* body = getComponent<RigidBody>(); body && !body->isKinematic) body->velocity = Vec3(0, body->velocity.y, 0);
    if (DeathBehaviour* behaviour = getComponent<DeathBehaviour>())
        engine().guarded(behaviour, "die", [&] { behaviour->die(*this); });
    if (deathType == DeathType::Ragdoll) enableRagdoll();
    else if (deathType == DeathType::AnimationWithRagdoll) invoke("enableRagdoll", ragdollDelay);
}

void ThirdPersonCharacter::enableRagdoll() {
    // The animator goes first, so it does not pose the bones once physics moves them.
    if (Animator* a = animatorOf(gameObject())) a->setEnabled(false);
    freeBones(transform());
}

}  // namespace rr
