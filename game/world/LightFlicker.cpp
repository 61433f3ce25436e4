/*
 * Drives a light's intensity from game time: start() finds the light, and update() maps a triangle
 * wave between 0 and 1 onto the two limits.
 */
#include "game/world/LightFlicker.h"

#include <cmath>

#include "game/play/Required.h"
#include "platform/components/Light.h"
#include "platform/engine/Engine.h"

namespace rr {

void LightFlicker::reflect(Reflect<LightFlicker>& r) {
    r.field("maxRange", &LightFlicker::maxRange)
        .field("minRange", &LightFlicker::minRange)
        .field("flickerSpeed", &LightFlicker::flickerSpeed);
}

void LightFlicker::start() { light_ = &required<Light>(gameObject()); }

void LightFlicker::update() {
    const auto t = static_cast<float>(engine().time().time());
    // With limits 6 and 11 and speed 0.5, second 1 gives 8.5, second 2 gives 11 and second 3 gives
    // 8.5 again.
    light_->intensity = minRange + (maxRange - minRange) * pingPong(t * flickerSpeed, 1);
}

float LightFlicker::pingPong(float t, float length) {
    if (length <= 0) return 0;
    const float phase = t - std::floor(t / (2 * length)) * 2 * length;  // in [0, 2 × length)
    return length - std::fabs(phase - length);
}

}  // namespace rr
