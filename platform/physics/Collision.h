#pragma once
// What the physics tells about a contact or a ray. The pointers are valid during the callback or
// right after the query; keep a Ref to hold on to anything longer.

#include <vector>

#include "platform/engine/Math.h"

namespace rr {

class Collider;
class GameObject;
class RigidBody;
class Transform;

struct ContactPoint {
    Vec3 point{0, 0, 0};
    Vec3 normal{0, 1, 0};  // pointing from the other collider towards the receiver
    float separation = 0;  // negative while they overlap
};

// A collision as the receiving side sees it: everything here is about the other side.
struct Collision {
    Collider* collider = nullptr;
    RigidBody* rigidBody = nullptr;     // the other collider's body, if it has one
    Vec3 relativeVelocity{0, 0, 0};     // the other's velocity minus the receiver's
    std::vector<ContactPoint> contacts;  // empty on exit

    GameObject& gameObject() const;  // the other collider's object
    Transform& transform() const;
};

struct RaycastHit {
    Collider* collider = nullptr;
    RigidBody* rigidBody = nullptr;
    Vec3 point{0, 0, 0};
    Vec3 normal{0, 1, 0};
    float distance = 0;

    GameObject& gameObject() const;
    Transform& transform() const;
};

struct RaycastOptions {
    bool hitTriggers = false;
    // Colliders on this object or below it, and those of the body it belongs to, are not hit:
    // the shooter's own body, the vehicle a water jet sits on.
    const GameObject* ignore = nullptr;
};

}  // namespace rr
