/*
 * Moves and turns a camera straight from input once per frame. Wheel and arrow keys shift its
 * world position; only then, and only with the button held, are the yaw and pitch fields advanced
 * and written as the local rotation. Those two fields carry the turn from one drag to the next.
 */
#include "game/cameras/CameraMovement.h"

#include <algorithm>

#include "game/cameras/CameraMath.h"
#include "platform/engine/Engine.h"

namespace rr {

void CameraMovement::reflect(Reflect<CameraMovement>& r) {
    r.field("speed", &CameraMovement::speed)
        .field("zoomSpeed", &CameraMovement::zoomSpeed)
        .field("minY", &CameraMovement::minY)
        .field("maxY", &CameraMovement::maxY)
        .field("sensX", &CameraMovement::sensX)
        .field("sensY", &CameraMovement::sensY)
        .field("rotationY", &CameraMovement::rotationY)
        .field("rotationX", &CameraMovement::rotationX);
}

void CameraMovement::update() {
    const Input& input = engine().input();
    const float dt = engine().time().deltaTime();

    // Not scaled by frame time, unlike the keys below.
    const float wheel = input.getAxis("Mouse ScrollWheel") * zoomSpeed;
    transform().translate(Vec3(0, wheel, wheel), Space::World);

    struct KeyMove {
        const char* key;
        Vec3 direction;
    };
    static constexpr KeyMove kMoves[] = {
        {kRightKey, {1, 0, 0}}, {kLeftKey, {-1, 0, 0}}, {kUpKey, {0, 0, 1}}, {kDownKey, {0, 0, -1}}};
    // Read after the wheel's translation, so writing the position back keeps that move.
    Vec3 position = transform().position();
    for (const KeyMove& move : kMoves)
        if (input.getKey(move.key)) position += move.direction * speed * dt;
    transform().setPosition(position);

    if (!input.getMouseButton(0)) return;
    rotationX += input.getAxis("Mouse X") * sensX * dt;
    rotationY = std::min(std::max(rotationY + input.getAxis("Mouse Y") * sensY * dt, minY), maxY);
    // The sign flips because a negative pitch looks up, so a growing rotationY raises the view.
    transform().setLocalEulerAngles(Vec3(-rotationY, rotationX, 0));
}

std::string CameraMovement::validate() const { return checkLimits("minY", minY, "maxY", maxY); }

}  // namespace rr
