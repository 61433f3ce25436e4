/*
 * Reads the pick once at scene start and activates exactly one of the two models, so a later
 * change of activeCharacter does not swap them.
 */
#include "game/frontend/SelectVehicle.h"

#include "game/state/GameConstants.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Reflection.h"

namespace rr {

void SelectVehicle::reflect(Reflect<SelectVehicle>& r) {
    r.field("largeCar", &SelectVehicle::largeCar).field("smallCar", &SelectVehicle::smallCar);
}

void SelectVehicle::start() {
    const bool large = GameConstants::activeCharacter == 1;
    largeCar->setActive(large);
    smallCar->setActive(!large);
}

}  // namespace rr
