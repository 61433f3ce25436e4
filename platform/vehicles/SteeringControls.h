#pragma once
// Shows the fire truck's on-screen steering for the scheme in use, by the shared
// VehicleControllerSettings: `buttons` (the left and right buttons) in the buttons scheme,
// `wheel` (the on-screen steering wheel) in the wheel scheme, neither while tilt steers. It sits
// on the control panel and follows the settings every frame, so a scheme picked mid-level, on
// the settings panel or the steering switch, changes what the player sees at once.

#include "platform/engine/Component.h"

namespace rr {

class SteeringControls : public Component {
public:
    static void reflect(Reflect<SteeringControls>& r);

    void update() override;

    Ref<GameObject> buttons;
    Ref<GameObject> wheel;

protected:
    // The panel's first drawn frame already shows the right set.
    void onEnable() override { update(); }
};

}  // namespace rr
