#pragma once
// A body moved by physics. A kinematic body is moved only by the game.

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace rr {

class RigidBody : public Component {
public:
    static void reflect(Reflect<RigidBody>& r);

    bool isKinematic = false;
    bool freezeRotation = false;
    bool useGravity = true;
    float mass = 1.0f;
    Vec3 velocity{0, 0, 0};
};

}  // namespace rr
