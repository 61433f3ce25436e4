/*
 * Hides the listed buttons once, at the start, on levels where switchesForms is false, and
 * otherwise leaves them as they were.
 */
#include "game/play/FormButtons.h"

#include "game/play/LevelTable.h"
#include "game/state/GameConstants.h"
#include "platform/engine/Engine.h"

namespace rr {

void FormButtons::reflect(Reflect<FormButtons>& r) { r.field("buttons", &FormButtons::buttons); }

void FormButtons::start() {
    if (switchesForms(GameConstants::activeLevel)) return;
    for (const Ref<GameObject>& button : buttons) button->setActive(false);
}

}  // namespace rr
