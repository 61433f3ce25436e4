#pragma once
// A static triangle mesh (roads, buildings, terrain). It never moves with a body: under a
// non-kinematic rigid body it is left out, with one warning. It cannot be a trigger.

#include <vector>

#include "platform/physics/Collider.h"

namespace rr {

class MeshCollider : public Collider {
public:
    static void reflect(Reflect<MeshCollider>& r);
    ColliderShape shape() const override;
    std::string validate() const override;

    std::vector<Vec3> vertices;
    std::vector<int> triangles;  // three indexes into `vertices` a triangle
};

}  // namespace rr
