#pragma once
// A free camera: the wheel ("Mouse ScrollWheel") moves it up and forward, the arrow keys move it
// across the world, and dragging with the primary pointer button held turns it.

#include "platform/engine/Component.h"

namespace rr {

class CameraMovement : public Component {
public:
    static constexpr const char* kRightKey = "RightArrow";
    static constexpr const char* kLeftKey = "LeftArrow";
    static constexpr const char* kUpKey = "UpArrow";
    static constexpr const char* kDownKey = "DownArrow";

    static void reflect(Reflect<CameraMovement>& r);

    void update() override;
    std::string validate() const override;

    float speed = 2.0f;  // arrow keys, units per second
    float zoomSpeed = 2.0f;
    float minY = -45.0f;  // pitch limits
    float maxY = 45.0f;
    float sensX = 100.0f;  // degrees per second per unit of drag input
    float sensY = 100.0f;

    float rotationY = 0.0f;  // pitch
    float rotationX = 0.0f;  // yaw, never limited
};

}  // namespace rr
