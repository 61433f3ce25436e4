/*
 * Keeps a dead character's animator running and disables the components that drove it, so that
 * nothing steers the body while its death plays.
 */
#include "platform/characters/DeathBehaviour.h"

#include "platform/ai/EnemyAI.h"
#include "platform/characters/CharacterInput.h"
#include "platform/characters/PlayerShooter.h"
#include "platform/components/Animator.h"
#include "platform/engine/GameObject.h"

namespace rr {

namespace {

void animateAlways(GameObject& o) {
    if (Animator* a = o.getComponentInChildren<Animator>(true)) a->animateAlways = true;
}

template <class T>
void stopAll(GameObject& o) {
    // Reaches the components on the object itself, not those on its children, and disables them
    // without removing them.
    for (T* c : o.getComponents<T>()) c->setEnabled(false);
}

}  // namespace

void AIDeath::reflect(Reflect<AIDeath>&) {}
void PlayerDeath::reflect(Reflect<PlayerDeath>&) {}

void AIDeath::die(ThirdPersonCharacter&) {
    animateAlways(gameObject());
    stopAll<EnemyAI>(gameObject());
}

void PlayerDeath::die(ThirdPersonCharacter&) {
    animateAlways(gameObject());
    stopAll<CharacterInput>(gameObject());
    stopAll<PlayerShooter>(gameObject());
}

}  // namespace rr
