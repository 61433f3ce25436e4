/*
 * Fits an orthographic light view round a slice of the camera's view and tests parts' bounding
 * boxes against it. The matrix from fitShadow and a box from worldBox meet in castsShadow, which
 * compares them in clip space. Nothing is kept between calls, so equal inputs give equal results.
 */
#include "platform/render/ShadowFit.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

namespace rr::render {

namespace {

// Half the size of each primitive's own box (Primitives.h).
Vec3 primitiveHalfSize(const std::string& primitive) {
    if (primitive == "cylinder" || primitive == "capsule" || primitive == "cone") return {0.5f, 1, 0.5f};
    if (primitive == "plane") return {5, 0, 5};
    return Vec3(0.5f);
}

// The map's size is rounded up to whole steps, so a camera turning on the spot changes it
// seldom; between steps only the snapped centre moves.
constexpr float kSizeStep = 8;

}  // namespace

WorldBox worldBox(const std::string& primitive, const glm::mat4& model) {
    const Vec3 h = primitiveHalfSize(primitive);
    WorldBox box;
    box.centre = Vec3(model[3]);
    // Each model axis adds its absolute reach, so a turned part stays enclosed: a unit cube turned
    // 45 degrees about y gets 0.707 * 0.5 + 0.707 * 0.5 = 0.707 along x.
    for (int axis = 0; axis < 3; ++axis) box.halfSize += glm::abs(Vec3(model[axis])) * h[axis];
    return box;
}

glm::mat4 fitShadow(const CameraView& camera, const LightView& light, float aspect, float reach, int mapSize,
                    float casterDepth) {
    const Vec3 dir = glm::normalize(light.direction);
    // lookAt needs an up vector that is not parallel to the direction, so a nearly vertical light
    // takes z.
    const Vec3 up = std::abs(dir.y) > 0.99f ? Vec3(0, 0, 1) : Vec3(0, 1, 0);
    // The eye stays at the world's origin, not at the camera: a fixed point then keeps its
    // light-space place as the camera moves, which the snapping below relies on.
    const glm::mat4 view = glm::lookAt(Vec3(0), dir, up);
    const Vec3 forward = camera.rotation * Vec3(0, 0, 1), cameraUp = camera.rotation * Vec3(0, 1, 0),
               right = camera.rotation * Vec3(1, 0, 0);
    const float tanHalf = std::tan(glm::radians(camera.fieldOfView) / 2);
    Vec3 low(1e30f), high(-1e30f);
    for (float d : {camera.nearClip, std::max(reach, camera.nearClip)})
        for (float sx : {-1.0f, 1.0f})
            for (float sy : {-1.0f, 1.0f}) {
                const Vec3 corner = camera.position + forward * d + cameraUp * (sy * d * tanHalf) +
                                    right * (sx * d * tanHalf * aspect);
                const Vec3 p(view * glm::vec4(corner, 1));
                low = glm::min(low, p);
                high = glm::max(high, p);
            }
    // Extents of 83 and 60 give a size of 88, and with 1024 texels a texel of about 0.086.
    const float size = std::ceil(std::max(high.x - low.x, high.y - low.y) / kSizeStep) * kSizeStep;
    const float texel = size / static_cast<float>(mapSize);
    const float cx = std::round((low.x + high.x) / 2 / texel) * texel, cy = std::round((low.y + high.y) / 2 / texel) * texel;
    // The view looks down -z: the near plane is the side nearest the light.
    const glm::mat4 projection =
        glm::ortho(cx - size / 2, cx + size / 2, cy - size / 2, cy + size / 2, -high.z - casterDepth, -low.z);
    return projection * view;
}

bool castsShadow(const WorldBox& box, const glm::mat4& lightSpace) {
    const Vec3 h = box.halfSize;
    if (h.y <= 1 && std::max(h.x, h.z) > 10) return false;
    const Vec3 centre(lightSpace * glm::vec4(box.centre, 1));
    Vec3 reach(0);
    for (int axis = 0; axis < 3; ++axis) reach += glm::abs(Vec3(lightSpace[axis])) * h[axis];
    // An overlap test on all three axes, where touching counts; the projection is orthographic, so
    // no divide by w is needed.
    return glm::all(glm::lessThanEqual(centre - reach, Vec3(1))) && glm::all(glm::greaterThanEqual(centre + reach, Vec3(-1)));
}

}  // namespace rr::render
