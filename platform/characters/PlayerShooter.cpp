/*
 * Fires single rays and damages the living character they meet. update() asks for a shot on every
 * frame while firing is held, and shoot() itself keeps the interval, so direct calls obey the same
 * limit.
 */
#include "platform/characters/PlayerShooter.h"

#include "platform/characters/ThirdPersonCharacter.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Reflection.h"
#include "platform/physics/PhysicsModule.h"

namespace rr {

void PlayerShooter::reflect(Reflect<PlayerShooter>& r) {
    r.field("muzzle", &PlayerShooter::muzzle)
        .field("range", &PlayerShooter::range)
        .field("damage", &PlayerShooter::damage)
        .field("fireInterval", &PlayerShooter::fireInterval)
        .field("fireKey", &PlayerShooter::fireKey)
        .op("shoot", &PlayerShooter::shoot)
        .op("setFiring", &PlayerShooter::setFiring);
}

Vec3 PlayerShooter::origin() const { return muzzle ? muzzle->position() : transform().position(); }

// A direction too short to normalise clears the aim, which gives it back to the forward axis.
void PlayerShooter::aim(const Vec3& direction) { aim_ = glm::length(direction) > 1e-6f ? glm::normalize(direction) : Vec3(0); }

// The direction is worked out once, from the present origin; it does not track the point as the
// shooter moves.
void PlayerShooter::aimAt(const Vec3& point) { aim(point - origin()); }

void PlayerShooter::update() {
    if (firing_ || engine().input().getKey(fireKey)) shoot();
}

void PlayerShooter::shoot() {
    const double now = engine().time().time();
    if (now < nextShot_) return;
    // With an interval of 0.25, a shot at 1.0 bars the next until 1.25. A miss uses up the
    // interval too.
    nextShot_ = now + fireInterval;
    ++shots_;
    const PhysicsModule* physics = engine().module<PhysicsModule>();
    if (!physics) return;
    const Vec3 direction = aim_ != Vec3(0) ? aim_ : (muzzle ? muzzle->forward() : transform().forward());
    RaycastOptions options;
    options.ignore = &gameObject();
    RaycastHit hit;
    if (!physics->raycast(origin(), direction, range, hit, options)) return;
    ThirdPersonCharacter* target = hit.gameObject().getComponentInParent<ThirdPersonCharacter>();
    if (!target || target->isDead()) return;
    ++hits_;
    target->takeDamage(damage);
}

}  // namespace rr
