/*
 * Puts a question card between the buy button and the purchase. ask compares price and stored cash
 * and opens the card; confirm hands over to the screen's unlockCharacter, which does the paying
 * and saving itself.
 */
#include "game/frontend/BuyConfirm.h"

#include <fmt/format.h>

#include "game/frontend/CharacterSelection.h"
#include "game/frontend/SelectionCaption.h"
#include "game/state/Cash.h"
#include "platform/components/Text.h"
#include "platform/engine/Engine.h"

namespace rr {

void BuyConfirm::reflect(Reflect<BuyConfirm>& r) {
    r.field("screen", &BuyConfirm::screen)
        .field("card", &BuyConfirm::card)
        .field("question", &BuyConfirm::question)
        .field("caption", &BuyConfirm::caption)
        .op("ask", &BuyConfirm::ask)
        .op("confirm", &BuyConfirm::confirm)
        .op("cancel", &BuyConfirm::cancel);
}

void BuyConfirm::ask() {
    const int price = CharacterSelection::priceOf(screen->currentCharacter);
    if (storedCash(engine().prefs()) < static_cast<float>(price)) {
        // Nothing is bought here: unlockCharacter checks the cash again and shows the shortfall.
        screen->unlockCharacter();
        return;
    }
    // Characters count from 1 and names from 0; a character of 0 would wrap to a huge index and
    // take the fallback name.
    const size_t item = static_cast<size_t>(screen->currentCharacter - 1);
    const std::string name = item < caption->names.size() ? caption->names[item] : "this rig";
    question->text = fmt::format("Buy {} for {}?", name, price);
    card->setActive(true);
}

void BuyConfirm::confirm() {
    card->setActive(false);
    screen->unlockCharacter();
}

void BuyConfirm::cancel() { card->setActive(false); }

}  // namespace rr
