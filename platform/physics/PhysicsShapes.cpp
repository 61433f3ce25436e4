/*
 * Turns a collider's description and its object's world scale into a Bullet shape. Sizes use the
 * scale's absolute values, but mesh vertices take the signed scale, so a mirrored object gets
 * mirrored triangles. Position and rotation are left to the caller.
 */
#include "platform/physics/PhysicsShapes.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/PhysicsConvert.h"

namespace rr::physics {

namespace {

// A shape of no size still has to exist: Bullet handles a very small one, not a zero one.
constexpr float kMinExtent = 1e-3f;

std::unique_ptr<btCollisionShape> capsule(const ColliderShape& s, const Vec3& scale) {
    const int axis = std::clamp(s.direction, 0, 2);
    const float along = scale[axis];
    // Bullet's capsule is round, so the larger cross scale wins: radius 0.5, height 2, direction 1
    // and scale (1, 3, 2) give radius 1 and middle 6 - 2 = 4.
    const float across = std::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
    const float radius = std::max(s.radius * across, kMinExtent);
    // Bullet measures a capsule by its straight middle part; ours runs end to end.
    const float middle = std::max(s.height * along - 2 * radius, 0.0f);
    if (axis == 0) return std::make_unique<btCapsuleShapeX>(radius, middle);
    if (axis == 2) return std::make_unique<btCapsuleShapeZ>(radius, middle);
    return std::make_unique<btCapsuleShape>(radius, middle);
}

}  // namespace

BuiltShape buildShape(const ColliderShape& s, const Vec3& scaleIn) {
    const Vec3 scale = glm::abs(scaleIn);
    BuiltShape out;
    switch (s.kind) {
        case ColliderShape::Kind::Box: {
            // Bullet takes half extents: size 2 at scale 3 gives 3.
            const Vec3 half = glm::max(s.size * scale * 0.5f, Vec3(kMinExtent));
            out.shape = std::make_unique<btBoxShape>(toBt(half));
            break;
        }
        case ColliderShape::Kind::Sphere:
            out.shape = std::make_unique<btSphereShape>(std::max(s.radius * std::max({scale.x, scale.y, scale.z}), kMinExtent));
            break;
        case ColliderShape::Kind::Capsule: out.shape = capsule(s, scale); break;
        case ColliderShape::Kind::Mesh: {
            out.mesh = std::make_unique<btTriangleMesh>();
            // Both pointers and every index must be valid here; World::lookAgain skips meshes that
            // fail validMesh.
            const std::vector<Vec3>& v = *s.vertices;
            const std::vector<int>& t = *s.triangles;
            for (size_t i = 0; i + 2 < t.size(); i += 3)
                out.mesh->addTriangle(toBt(v[t[i]] * scaleIn), toBt(v[t[i + 1]] * scaleIn), toBt(v[t[i + 2]] * scaleIn));
            // The shape keeps a raw pointer to the triangles; as the later member of BuiltShape,
            // it is destroyed first.
            out.shape = std::make_unique<btBvhTriangleMeshShape>(out.mesh.get(), true);
            break;
        }
    }
    return out;
}

}  // namespace rr::physics
