#pragma once
// A box collider: `size` is the full extent along the object's local axes.

#include "platform/physics/Collider.h"

namespace rr {

class BoxCollider : public Collider {
public:
    static void reflect(Reflect<BoxCollider>& r);
    ColliderShape shape() const override;
    // A box's shape differs from another of its own only in size.
    bool shapeStill(const ColliderShape& before) const override { return sameBits(before.size, size); }
    std::string validate() const override;

    Vec3 size{1, 1, 1};
};

}  // namespace rr
