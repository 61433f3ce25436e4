#pragma once
// A camera; the one shown is the enabled camera on a shown object that was enabled last.

#include "platform/engine/Component.h"

namespace rr {

class Camera : public Component {
public:
    static void reflect(Reflect<Camera>& r);

    float fieldOfView = 60.0f;
    float nearClip = 0.3f;
    float farClip = 1000.0f;
};

}  // namespace rr
