#pragma once
// Circles about the vertical axis through the point where its target stood when the scene
// started, at 20 × speedMod degrees per second; a target that moves later is not followed.

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace rr {

class RotateAround : public Component {
public:
    static constexpr float kDegreesPerSecond = 20.0f;  // times speedMod

    static void reflect(Reflect<RotateAround>& r);

    void start() override;
    void update() override;

    Ref<GameObject> target;
    float speedMod = 10.0f;
    Vec3 point{0, 0, 0};  // the centre
};

}  // namespace rr
