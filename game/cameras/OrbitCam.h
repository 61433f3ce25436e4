#pragma once
// A camera that orbits its target at a fixed distance after every frame. Drags ("Mouse X",
// "Mouse Y") add to a turning momentum that dies away by itself; the pitch stays within limits.

#include "platform/engine/Component.h"

namespace rr {

class OrbitCam : public Component {
public:
    // The drag's weight on the momentum: a fixed factor, not the frame time.
    static constexpr float kDragFactor = 0.02f;

    static void reflect(Reflect<OrbitCam>& r);

    void start() override;
    void lateUpdate() override;
    std::string validate() const override;

    Ref<Transform> target;
    float distance = 5.0f;
    float xSpeed = 120.0f;
    float ySpeed = 120.0f;
    float yMinLimit = -20.0f;
    float yMaxLimit = 80.0f;
    float smoothTime = 2.0f;

    float rotationYAxis = 0.0f;  // yaw
    float rotationXAxis = 0.0f;  // pitch
    float velocityX = 0.0f;      // degrees per frame
    float velocityY = 0.0f;
};

}  // namespace rr
