#pragma once
// The player's gun. shoot() fires a ray from `muzzle` (or the object itself) along the aim, at
// most once every `fireInterval` seconds of game time, and takes `damage` off the
// ThirdPersonCharacter on the object hit or its parents. The ray passes through the shooter's
// own body and trigger zones and reaches `range` metres. The aim is the muzzle's forward axis
// until aim() or aimAt() sets one. While the key `fireKey` is held, or firing is switched on
// (the fire button's hold), it shoots as fast as it may.

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace rr {

class PlayerShooter : public Component {
public:
    static void reflect(Reflect<PlayerShooter>& r);

    void shoot();
    void setFiring(bool firing) { firing_ = firing; }
    void aim(const Vec3& direction);
    void aimAt(const Vec3& point);
    int shotsFired() const { return shots_; }
    int hits() const { return hits_; }

    Ref<Transform> muzzle;
    float range = 100.0f;
    float damage = 25.0f;
    float fireInterval = 0.25f;
    std::string fireKey = "Fire1";

    void update() override;

private:
    Vec3 origin() const;

    Vec3 aim_{0, 0, 0};  // zero: the muzzle's forward
    double nextShot_ = 0;
    bool firing_ = false;
    int shots_ = 0;
    int hits_ = 0;
};

}  // namespace rr
