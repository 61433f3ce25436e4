#pragma once
// A sphere collider around `center`.

#include "platform/physics/Collider.h"

namespace rr {

class SphereCollider : public Collider {
public:
    static void reflect(Reflect<SphereCollider>& r);
    ColliderShape shape() const override;
    std::string validate() const override;

    float radius = 0.5f;
};

}  // namespace rr
