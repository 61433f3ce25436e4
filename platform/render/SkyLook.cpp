#include "platform/render/SkyLook.h"

#include <algorithm>

namespace rr::render {

namespace {

Vec3 rgb(int hex) { return Vec3((hex >> 16) & 255, (hex >> 8) & 255, hex & 255) / 255.0f; }

// The style's day sky, and a dusk of the same city.
const Vec3 kDayZenith = rgb(0x3D8BD9), kDayHorizon = rgb(0x8EC9F5);
const Vec3 kDuskZenith = rgb(0x2E3F74), kDuskHorizon = rgb(0xF2A46B);

}  // namespace

SkyLook skyLook(const LightView& sun) {
    SkyLook look;
    const Vec3 towards = -glm::normalize(sun.direction);
    look.towardsSun = towards;
    // Below some 20 degrees of height the day turns to dusk; under the horizon it stays dusk.
    look.dusk = std::clamp((0.34f - towards.y) / 0.24f, 0.0f, 1.0f);
    const Vec3 light = Vec3(sun.color.r, sun.color.g, sun.color.b) * sun.intensity;
    look.zenith = glm::mix(kDayZenith, kDuskZenith, look.dusk);
    look.horizon = glm::mix(kDayHorizon, kDuskHorizon, look.dusk);
    // The shade is lit by the sky's blue from above and a warm grey bounced off the ground, so
    // no face turned from the sun is black.
    look.skyLight = glm::mix(Vec3(0.43f, 0.47f, 0.55f), Vec3(0.30f, 0.29f, 0.42f), look.dusk);
    look.groundLight = glm::mix(Vec3(0.30f, 0.29f, 0.26f), Vec3(0.20f, 0.16f, 0.16f), look.dusk);
    // A warm sun, the warmer the lower it stands; its strength scales with the light's.
    look.sunLight = light * glm::mix(Vec3(0.72f, 0.68f, 0.60f), Vec3(0.80f, 0.54f, 0.36f), look.dusk);
    look.sunDisc = glm::mix(Vec3(1.0f, 0.98f, 0.90f), Vec3(1.0f, 0.80f, 0.50f), look.dusk);
    look.fogDensity = glm::mix(0.0032f, 0.0045f, look.dusk);
    return look;
}

}  // namespace rr::render
