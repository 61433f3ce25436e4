#pragma once
// A chase camera: after every frame it places itself `distance` behind and `height` above its
// target, easing its heading and height towards the target's, and looks at the target.

#include "platform/engine/Component.h"

namespace rr {

class SmoothFollowCSharp : public Component {
public:
    static void reflect(Reflect<SmoothFollowCSharp>& r);

    void lateUpdate() override;

    Ref<Transform> target;
    float distance = 10.0f;
    float height = 5.0f;
    float heightDamping = 2.0f;
    float rotationDamping = 3.0f;
};

}  // namespace rr
