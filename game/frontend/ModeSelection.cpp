/*
 * Writes the chosen mode to GameConstants::activeMode and then loads the next scene, in that
 * order, so the mode is in place before the load is requested. Going back to the main menu leaves
 * the mode as it was.
 */
#include "game/frontend/ModeSelection.h"

#include "game/frontend/SceneNames.h"
#include "game/state/GameConstants.h"
#include "platform/components/AudioSource.h"
#include "platform/engine/Engine.h"

namespace rr {

namespace {
// Stored by toLevelSelection; selectScene stores its caller's number instead.
constexpr int kLevelMode = 1;
// Shared by direct play and the character screen, so activeMode alone does not tell which of the
// two buttons was pressed.
constexpr int kDirectPlayMode = 2;
}  // namespace

void ModeSelection::reflect(Reflect<ModeSelection>& r) {
    r.field("btnSound", &ModeSelection::btnSound)
        .field("loading", &ModeSelection::loading)
        .op("toLevelSelection", &ModeSelection::toLevelSelection)
        .op("selectScene", &ModeSelection::selectScene)
        .op("toGamePlay", &ModeSelection::toGamePlay)
        .op("toVehicleSelection", &ModeSelection::toVehicleSelection)
        .op("toMainMenu", &ModeSelection::toMainMenu);
}

void ModeSelection::start() { engine().platform().setOrientation(ScreenOrientation::LandscapeLeft); }

void ModeSelection::toLevelSelection() {
    btnSound->play();
    loading->setActive(true);
    GameConstants::activeMode = kLevelMode;
    engine().loadScene(scenes::kLevelSelection);
}

void ModeSelection::selectScene(int selectedScene) {
    btnSound->play();
    // The argument is stored as the mode, unchecked against the constants above; the scene loaded
    // is level selection whatever its value.
    GameConstants::activeMode = selectedScene;
    engine().loadScene(scenes::kLevelSelection);
}

void ModeSelection::toGamePlay() {
    btnSound->play();
    GameConstants::activeMode = kDirectPlayMode;
    // Loads "GamePlay", a different scene from the "GamePlay-ori" that the level screen opens.
    engine().loadScene(scenes::kGamePlay);
}

// The vehicle button of this screen opens the character screen: the characters are the vehicles.
void ModeSelection::toVehicleSelection() {
    btnSound->play();
    GameConstants::activeMode = kDirectPlayMode;
    loading->setActive(true);
    engine().loadScene(scenes::kCharacterSelection);
}

void ModeSelection::toMainMenu() {
    btnSound->play();
    engine().loadScene(scenes::kMainMenu);
}

}  // namespace rr
