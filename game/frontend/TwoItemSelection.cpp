/*
 * Turns currentCharacter into what the screen shows, item 2 when it is 2 and item 1 for any other
 * value, and carries the pick into the gameplay scene through GameConstants.
 */
#include "game/frontend/TwoItemSelection.h"

#include <fmt/format.h>

#include "game/frontend/SceneNames.h"
#include "game/state/GameConstants.h"
#include "platform/engine/Engine.h"
#include "platform/prefs/PreferenceStore.h"

namespace rr {

std::string TwoItemSelection::validate() const {
    // showItem indexes characters 0 and 1 without a check of its own, so exactly two entries are
    // required.
    if (characters.size() != 2) return fmt::format("characters: the screen shows 2 items, not {}", characters.size());
    return {};
}

void TwoItemSelection::showItem() {
    const bool second = currentCharacter == 2;
    characters[0]->setActive(!second);
    characters[1]->setActive(second);
    // Item 1 never consults the preference; for item 2 the fallback of 0 means an unset flag reads
    // as locked.
    setOpenLook(!second || engine().prefs().getInt(flagKey(), 0) == 1);
}

void TwoItemSelection::unlockCharacter() {
    if (currentCharacter == 2) toggleConfirmationPanel(true);
}

void TwoItemSelection::toggleConfirmationPanel(bool val) {
    lockImg->setActive(!val);
    confirmationPanel->setActive(val);
}

void TwoItemSelection::toGameplay() {
    GameConstants::activeCharacter = currentCharacter;
    playClick();
    loading->setActive(true);
    engine().loadScene(scenes::kGamePlayOri);
}

}  // namespace rr
