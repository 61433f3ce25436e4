#pragma once
// A walking character, the robot form or an enemy: health, movement and a death that runs once.
//
// move(direction) each frame walks it at `moveSpeed` along the ground (the direction's y is
// ignored, its length up to 1 is the pace) and turns it towards where it goes at `turnSpeed`
// degrees a second; with a non-kinematic RigidBody on its object that is the body's velocity
// (its fall is kept), otherwise its transform moves. The animator's "isWalking" follows.
//
// takeDamage lowers `health`; when it reaches 0 the character dies, once: it stops, the
// DeathBehaviour on its object (AIDeath, PlayerDeath, or a game class derived from one) runs,
// and the death type decides what becomes of the body: `Animation` leaves it to the animator;
// `Ragdoll` at once hands the bones (the rigid bodies on its children) to physics and stops the
// animator; `AnimationWithRagdoll` does that `ragdollDelay` seconds later.

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace rr {

enum class DeathType { Animation = 0, AnimationWithRagdoll = 1, Ragdoll = 2 };

class ThirdPersonCharacter : public Component {
public:
    static void reflect(Reflect<ThirdPersonCharacter>& r);

    void move(const Vec3& direction);
    void takeDamage(float amount);
    void kill();
    void enableRagdoll();
    bool isDead() const { return dead_; }

    float health = 100.0f;
    float maxHealth = 100.0f;
    DeathType deathType = DeathType::Animation;
    float moveSpeed = 3.0f;
    float turnSpeed = 360.0f;
    float ragdollDelay = 1.0f;

    void awake() override;
    void update() override;

private:
    void die();

    Vec3 wanted_{0, 0, 0};
    bool dead_ = false;
};

}  // namespace rr
