#pragma once
// The colours of the sky and of the light that fills the shade, worked out from the sun: a clear
// blue day while the sun stands high, an orange dusk with lit windows as it nears the horizon.
// The horizon's colour is the fog's, so the far city fades into the sky. Pure maths, so tests
// check it without a GPU.

#include "platform/render/RenderScene.h"

namespace rr::render {

struct SkyLook {
    Vec3 zenith{0}, horizon{0};           // the sky straight up and at eye level (the fog)
    Vec3 skyLight{0}, groundLight{0};     // ambient light from above and bounced from below
    Vec3 sunLight{0};                     // what the sun adds on a face turned to it
    Vec3 sunDisc{0};                      // the disc's colour in the sky
    Vec3 towardsSun{0, 1, 0};             // unit vector from the ground to the sun
    float dusk = 0;                       // 0 by day, 1 at dusk: windows and lamps glow
    float fogDensity = 0;                 // per metre, exponential
};

SkyLook skyLook(const LightView& sun);

}  // namespace rr::render
