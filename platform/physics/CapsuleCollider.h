#pragma once
// A capsule collider, the usual shape of a walking character: `height` runs end to end along
// the local axis `direction` (0 x, 1 y, 2 z), caps included.

#include "platform/physics/Collider.h"

namespace rr {

class CapsuleCollider : public Collider {
public:
    static void reflect(Reflect<CapsuleCollider>& r);
    ColliderShape shape() const override;
    std::string validate() const override;

    float radius = 0.5f;
    float height = 2.0f;
    int direction = 1;
};

}  // namespace rr
