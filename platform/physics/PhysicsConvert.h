#pragma once
// Conversions between the engine's math types and Bullet's. Both act on the same vectors, so a
// position or a rotation means the same thing on either side.

#include <btBulletDynamicsCommon.h>

#include "platform/engine/Math.h"
#include "platform/engine/Transform.h"

namespace rr::physics {

inline btVector3 toBt(const Vec3& v) { return {v.x, v.y, v.z}; }
inline btQuaternion toBt(const Quat& q) { return {q.x, q.y, q.z, q.w}; }
inline Vec3 toVec3(const btVector3& v) { return {static_cast<float>(v.x()), static_cast<float>(v.y()), static_cast<float>(v.z())}; }
inline Quat toQuat(const btQuaternion& q) {
    return glm::normalize(Quat(static_cast<float>(q.w()), static_cast<float>(q.x()), static_cast<float>(q.y()),
                               static_cast<float>(q.z())));
}
inline btTransform toBt(const Vec3& position, const Quat& rotation) { return btTransform(toBt(rotation), toBt(position)); }
// World placement of a transform, without its scale (shapes carry the scale).
inline btTransform poseOf(const Transform& t) { return toBt(t.position(), t.rotation()); }
// Where a collider's shape sits: the object's pose moved by the collider's scaled centre.
inline btTransform shapePose(const Transform& t, const Vec3& center) {
    return toBt(t.transformPoint(center), t.rotation());
}

}  // namespace rr::physics
