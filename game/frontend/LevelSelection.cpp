/*
 * Turns level presses into a held level number and a delayed load of the gameplay scene. A press
 * goes through selectLevel, which checks the number against the stored count of open levels and,
 * if it is open, records it before toGamePlay starts the wait. GameConstants::activeLevel outlives
 * this screen, while the page number and btnPressed start afresh with each new component.
 */
#include "game/frontend/LevelSelection.h"

#include "game/ads/WyxAdHandler.h"
#include "game/frontend/SceneNames.h"
#include "game/state/GameConstants.h"
#include "platform/components/AudioSource.h"
#include "platform/engine/Engine.h"
#include "platform/prefs/PreferenceStore.h"

namespace rr {

namespace {
constexpr int kPageCount = 3;
// Seconds between the loading overlay and the scene load, the time the ad stays up.
constexpr float kGamePlayDelay = 3.1f;
}  // namespace

void LevelSelection::reflect(Reflect<LevelSelection>& r) {
    r.field("btnSound", &LevelSelection::btnSound)
        .field("locks", &LevelSelection::locks)
        .field("firstLevels", &LevelSelection::firstLevels)
        .field("secondLevels", &LevelSelection::secondLevels)
        .field("thirdLevels", &LevelSelection::thirdLevels)
        .field("loading", &LevelSelection::loading)
        .field("levelLockedPanel", &LevelSelection::levelLockedPanel)
        .field("selectBtn", &LevelSelection::selectBtn)
        .op("checkLevelsAreLocked", &LevelSelection::checkLevelsAreLocked)
        .op("nextLevels", &LevelSelection::nextLevels)
        .op("prevLevel", &LevelSelection::prevLevel)
        .op("selectLevel", &LevelSelection::selectLevel)
        .op("toggleLockPanel", &LevelSelection::toggleLockPanel)
        .op("toGamePlay", &LevelSelection::toGamePlay)
        .op("gameplay", &LevelSelection::gameplay)
        .op("toVehicleSelection", &LevelSelection::toVehicleSelection)
        .op("toMainMenu", &LevelSelection::toMainMenu);
}

void LevelSelection::start() {
    checkLevelsAreLocked();
    PreferenceStore& prefs = engine().prefs();
    // The count is read before this default is stored; that works because unlockedLevels() falls
    // back to 1 as well.
    if (!prefs.hasKey(GameConstants::unlockedLevels)) prefs.setInt(GameConstants::unlockedLevels, 1);
    selectBtn->setActive(false);
    // Coming from a paused level the clock may be stopped, and the way into play waits on it.
    engine().time().setTimeScale(1.0f);
}

void LevelSelection::update() {
    if (engine().input().getKeyUp(Input::kBackKey)) toMainMenu();
}

int LevelSelection::unlockedLevels() const { return engine().prefs().getInt(GameConstants::unlockedLevels, 1); }

void LevelSelection::checkLevelsAreLocked() {
    const int open = unlockedLevels();
    // Icons of closed levels keep the look the scene gives them.
    for (size_t i = 0; i < locks.size(); ++i)
        if (static_cast<long long>(i) < open) locks[i]->setActive(false);
}

void LevelSelection::nextLevels() {
    btnSound->play();
    // Pages run 1, 2, 3 and back to 1; showPage then activates the one that matches and hides the
    // other two.
    activeLevelScreen = activeLevelScreen >= kPageCount ? 1 : activeLevelScreen + 1;
    showPage();
}

void LevelSelection::prevLevel() {
    btnSound->play();
    activeLevelScreen = activeLevelScreen <= 1 ? kPageCount : activeLevelScreen - 1;
    showPage();
}

void LevelSelection::showPage() {
    firstLevels->setActive(activeLevelScreen == 1);
    secondLevels->setActive(activeLevelScreen == 2);
    thirdLevels->setActive(activeLevelScreen == 3);
}

void LevelSelection::selectLevel(int num) {
    btnSound->play();
    // Set before the lock check, so a refused press counts too and toGamePlay will not fall back
    // to level 1.
    btnPressed = true;
    if (checkIfLocked(num)) {
        // Must come before toGamePlay, which leaves the level alone once btnPressed is set.
        GameConstants::activeLevel = num;
        toGamePlay();
    }
}

bool LevelSelection::checkIfLocked(int leveltoCheck) {
    // Despite the name, true means open: with 3 levels unlocked, level 3 passes and level 4 brings
    // up the panel.
    if (unlockedLevels() >= leveltoCheck) return true;
    levelLockedPanel->setActive(true);
    return false;
}

void LevelSelection::toggleLockPanel(bool val) { levelLockedPanel->setActive(val); }

void LevelSelection::toGamePlay() {
    btnSound->play();
    loading->setActive(true);
    // Pressed without a level on this visit: the first level. After any level press, even a
    // refused one, the level already held is played.
    if (!btnPressed) GameConstants::activeLevel = 1;
    // Runs gameplay() by the name registered in reflect, so renaming one means renaming the other.
    invoke("gameplay", kGamePlayDelay);
    WyxAdHandler::showMREC();
}

void LevelSelection::gameplay() {
    engine().loadScene(scenes::kGamePlayOri);
    // Pairs with the showMREC call in toGamePlay; the ad is taken down once the load has been
    // requested.
    WyxAdHandler::hideMREC();
}

void LevelSelection::toVehicleSelection() {
    btnSound->play();
    engine().loadScene(scenes::kVehicleSelection);
}

void LevelSelection::toMainMenu() {
    btnSound->play();
    engine().loadScene(scenes::kMainMenu);
}

}  // namespace rr
