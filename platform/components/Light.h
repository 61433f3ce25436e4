#pragma once
// A light of the scene; the renderer reads its colour and intensity.

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace rr {

class Light : public Component {
public:
    static void reflect(Reflect<Light>& r);

    Color color;
    float intensity = 1.0f;
    bool shadows = true;
};

}  // namespace rr
