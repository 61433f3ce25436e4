#pragma once
// A lamp whose light swells from `minRange` to `maxRange` and back, linearly, on game time: one
// rise and one fall per 2 / `flickerSpeed` seconds. It depends on game time alone, so lamps with
// equal settings flicker in step.

#include "platform/engine/Component.h"

namespace rr {

class Light;

class LightFlicker : public Component {
public:
    static void reflect(Reflect<LightFlicker>& r);

    float maxRange = 11;
    float minRange = 6;
    float flickerSpeed = 0.5f;

    void start() override;
    void update() override;

    // Goes from 0 up to `length` and back down to 0 as `t` runs from 0 to 2 × `length`, and so on.
    static float pingPong(float t, float length);

private:
    Ref<Light> light_;  // the light on the same object
};

}  // namespace rr
