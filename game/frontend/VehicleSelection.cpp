/*
 * Keeps the browsed car in currentCar and redraws from it every frame, so the browse buttons only
 * have to change the number. The number starts from GameConstants::activeCharacter and is written
 * back only on the way to level selection. Leaving for the main menu drops the browsed choice.
 */
#include "game/frontend/VehicleSelection.h"

#include "game/frontend/SceneNames.h"
#include "game/state/GameConstants.h"
#include "platform/components/AudioSource.h"
#include "platform/components/Text.h"
#include "platform/engine/Engine.h"

namespace rr {

namespace {
// toLevelSelection stores these numbers in activeCharacter, and nextCar relies on them being
// consecutive with the small car last.
constexpr int kLargeCar = 1;
constexpr int kSmallCar = 2;
}  // namespace

void VehicleSelection::reflect(Reflect<VehicleSelection>& r) {
    r.field("btnSound", &VehicleSelection::btnSound)
        .field("smallCar", &VehicleSelection::smallCar)
        .field("largeCar", &VehicleSelection::largeCar)
        .field("carName", &VehicleSelection::carName)
        .op("nextCar", &VehicleSelection::nextCar)
        .op("prevCar", &VehicleSelection::prevCar)
        .op("toLevelSelection", &VehicleSelection::toLevelSelection)
        .op("toMainMenu", &VehicleSelection::toMainMenu);
}

void VehicleSelection::start() { currentCar = GameConstants::activeCharacter; }

void VehicleSelection::update() {
    if (currentCar == kLargeCar) {
        largeCar->setActive(true);
        smallCar->setActive(false);
        carName->text = "Luxury Saloon";
    } else if (currentCar == kSmallCar) {
        largeCar->setActive(false);
        smallCar->setActive(true);
        carName->text = "HunchBack Coupe";
    }
}

// Wraps round: from the small car, 2 becomes 3, which is past the end and turns into 1.
void VehicleSelection::nextCar() {
    ++currentCar;
    if (currentCar > kSmallCar) currentCar = kLargeCar;
}

// Stops at the large car instead of wrapping.
void VehicleSelection::prevCar() {
    if (currentCar != kLargeCar) --currentCar;
}

void VehicleSelection::toLevelSelection() {
    GameConstants::activeCharacter = currentCar;
    btnSound->play();
    engine().loadScene(scenes::kLevelSelection);
}

void VehicleSelection::toMainMenu() {
    btnSound->play();
    engine().loadScene(scenes::kMainMenu);
}

}  // namespace rr
