/*
 * Registers the light's colour, intensity, shadow and sun settings; it lights nothing itself.
 */
#include "platform/components/Light.h"

#include "platform/engine/Reflection.h"

namespace rr {

void Light::reflect(Reflect<Light>& r) {
    r.field("color", &Light::color).field("intensity", &Light::intensity).field("shadows", &Light::shadows).field("sun", &Light::sun);
}
}  // namespace rr
