#pragma once
// A light of the scene; the renderer reads its colour and intensity. The sun is the first shown
// light marked `sun` (a level's own evening light, under its level's object), else the first on
// a root object; lamps on vehicles and signals light only themselves.

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace rr {

class Light : public Component {
public:
    static void reflect(Reflect<Light>& r);

    Color color;
    float intensity = 1.0f;
    bool shadows = true;
    bool sun = false;
};

}  // namespace rr
