/*
 * Keeps a 1-based item number that the browse buttons move and wrap, and hands each new number to
 * the derived screen's showItem. Browsing alone changes no pick: the number reaches GameConstants
 * only on the way to level selection.
 */
#include "game/frontend/ItemSelection.h"

#include "game/frontend/SceneNames.h"
#include "game/state/GameConstants.h"
#include "platform/engine/Engine.h"

namespace rr {

std::string ItemSelection::validate() const {
    if (characters.empty()) return "characters: the screen needs at least one item";
    return {};
}

// Opens on the item after the scene's value, with the click of a browse.
void ItemSelection::start() { nextCar(); }

void ItemSelection::nextCar() {
    playClick();
    ++currentCharacter;
    // With three items, 3 steps to 4 and wraps to 1; a scene value below zero also lands on 1.
    if (currentCharacter > itemCount() || currentCharacter < 1) currentCharacter = 1;
    showItem();
}

void ItemSelection::prevCar() {
    playClick();
    --currentCharacter;
    // The upper test catches a scene value beyond the list: 9 with three items becomes 8, then 3.
    if (currentCharacter < 1 || currentCharacter > itemCount()) currentCharacter = itemCount();
    showItem();
}

void ItemSelection::setOpenLook(bool open) {
    lockImg->setActive(!open);
    selectBtn->setActive(open);
    unlockBtn->setActive(!open);
}

void ItemSelection::toggleCompletionPanel(bool val) {
    lockImg->setActive(!val);
    completionPanel->setActive(val);
}

void ItemSelection::toLevelSelection() {
    GameConstants::activeCharacter = currentCharacter;
    playClick();
    engine().loadScene(scenes::kLevelSelection);
}

void ItemSelection::toMainMenu() {
    playClick();
    engine().loadScene(scenes::kMainMenu);
}

}  // namespace rr
