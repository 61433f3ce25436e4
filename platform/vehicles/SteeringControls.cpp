/*
 * Keeps the on-screen steering controls matched to the shared settings by checking them on every
 * update, so a changed setting shows without any notification. Either object may be left unset,
 * and setActive is called only when the state differs.
 */
#include "platform/vehicles/SteeringControls.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Reflection.h"
#include "platform/vehicles/VehicleControllerSettings.h"

namespace rr {

void SteeringControls::reflect(Reflect<SteeringControls>& r) {
    r.field("buttons", &SteeringControls::buttons).field("wheel", &SteeringControls::wheel);
}

void SteeringControls::update() {
    // The same precedence as the truck's own reading: the wheel wins over tilt.
    const VehicleControllerSettings& settings = VehicleControllerSettings::shared();
    const bool byWheel = settings.useSteeringWheel;
    // With tilt steering on and the wheel off, both flags are false and neither control shows.
    const bool byButtons = !byWheel && !settings.useTiltSteering;
    if (buttons && buttons->activeSelf() != byButtons) buttons->setActive(byButtons);
    if (wheel && wheel->activeSelf() != byWheel) wheel->setActive(byWheel);
}

}  // namespace rr
