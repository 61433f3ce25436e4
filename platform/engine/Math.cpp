#include "platform/engine/Math.h"

#include <cmath>

namespace rr {

namespace {
float wrapDegrees(float d) {
    d = std::fmod(d, 360.0f);
    if (d < 0) d += 360.0f;
    // Rounding can leave 360 itself after the wrap; the range is half open.
    if (d >= 360.0f) d -= 360.0f;
    return d;
}
}  // namespace

Quat quatFromEuler(const Vec3& degrees) {
    const Vec3 r = glm::radians(degrees);
    const Quat qx = glm::angleAxis(r.x, Vec3(1, 0, 0));
    const Quat qy = glm::angleAxis(r.y, Vec3(0, 1, 0));
    const Quat qz = glm::angleAxis(r.z, Vec3(0, 0, 1));
    return qy * qx * qz;
}

Vec3 eulerFromQuat(const Quat& qIn) {
    // In double: near a pitch of 90 degrees yaw and roll are read from tiny numbers, where float
    // rounding (or a wide lock band) would turn into tenths of a degree of another rotation.
    const glm::dmat3 m = glm::mat3_cast(glm::normalize(glm::dquat(qIn)));
    // m = Ry * Rx * Rz; column-major: m[col][row].
    const double sinX = -m[2][1];
    const double cosX = std::sqrt(m[0][1] * m[0][1] + m[1][1] * m[1][1]);
    const double x = std::atan2(sinX, cosX);
    double y, z;
    if (cosX > 1e-9) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Gimbal lock: yaw and roll share one axis, so put it all in yaw.
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0;
    }
    const auto degrees = [](double radians) { return wrapDegrees(static_cast<float>(glm::degrees(radians))); };
    return {degrees(x), degrees(y), degrees(z)};
}

Quat quatLookRotation(const Vec3& forward, const Vec3& up) {
    if (glm::length(forward) < 1e-6f) return glm::identity<Quat>();
    const Vec3 f = glm::normalize(forward);
    Vec3 r = glm::cross(up, f);
    // Looking straight along `up`: any right-hand direction will do.
    if (glm::length(r) < 1e-6f) r = Vec3(1, 0, 0);
    r = glm::normalize(r);
    const Vec3 u = glm::cross(f, r);
    glm::mat3 m;
    m[0] = r;
    m[1] = u;
    m[2] = f;
    return glm::normalize(glm::quat_cast(m));
}

}  // namespace rr
