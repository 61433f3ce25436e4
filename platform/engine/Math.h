#pragma once
// Math types of the engine. Y is up, +Z is forward, +X is right (left-handed, as the cameras
// and the scene content expect). Euler angles are degrees, applied Z, then X, then Y.

#include <cstring>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace rr {

using Vec3 = glm::vec3;
using Quat = glm::quat;

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    bool operator==(const Color&) const = default;
};

// Rotation from Euler angles in degrees: roll about Z, then pitch about X, then yaw about Y.
Quat quatFromEuler(const Vec3& degrees);
// Euler angles in degrees, each in [0, 360), of a rotation; the inverse of quatFromEuler.
Vec3 eulerFromQuat(const Quat& q);
// Rotation that turns +Z towards `forward` with +Y as close to `up` as possible.
Quat quatLookRotation(const Vec3& forward, const Vec3& up = Vec3(0, 1, 0));

// Whether two vectors hold the same bits: a cheaper "unchanged" than ==, for a value read back
// against a copy of it (0 and -0 differ, a NaN is itself).
inline bool sameBits(const Vec3& a, const Vec3& b) { return std::memcmp(&a, &b, sizeof(Vec3)) == 0; }

}  // namespace rr
