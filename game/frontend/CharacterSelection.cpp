/*
 * Shows one character at a time and sells the locked ones against the stored cash. showItem picks
 * the owned or the locked look from the saved preferences; unlockCharacter leads to buyVehicle,
 * which either pays, saves and switches to the owned look or opens the not-enough panel. Ownership
 * and cash are read from the preferences each time, not kept here. Leaving for play records the
 * chosen character in GameConstants before the scene load is requested.
 */
#include "game/frontend/CharacterSelection.h"

#include <fmt/format.h>

#include <cmath>

#include "game/frontend/SceneNames.h"
#include "game/state/Cash.h"
#include "game/state/Characters.h"
#include "game/state/GameConstants.h"
#include "platform/components/Text.h"
#include "platform/engine/Engine.h"
#include "platform/prefs/PreferenceStore.h"

namespace rr {

namespace {
bool isForSale(int item) { return item >= 2 && item <= 4; }

// Halves go to the even neighbour, whatever rounding mode the process runs in.
long long roundHalfEven(double value) {
    const double floor = std::floor(value);
    const double rest = value - floor;
    long long whole = static_cast<long long>(floor);
    // 650.5 stays 650 because 650 is even, while 651.5 goes up to 652.
    if (rest > 0.5 || (rest == 0.5 && whole % 2 != 0)) ++whole;
    return whole;
}
}  // namespace

void CharacterSelection::reflect(Reflect<CharacterSelection>& r) {
    reflectShared(r);
    r.field("costTxt", &CharacterSelection::costTxt)
        .field("notEnoughTxt", &CharacterSelection::notEnoughTxt)
        .field("notEnoughPanel", &CharacterSelection::notEnoughPanel)
        .field("startPOS", &CharacterSelection::startPOS)
        .op("unlockCharacter", &CharacterSelection::unlockCharacter)
        .op("buyVehicle", &CharacterSelection::buyVehicle)
        .op("toggleNotEnoughPanel", &CharacterSelection::toggleNotEnoughPanel)
        .op("toGamePlay", &CharacterSelection::toGamePlay)
        .op("toModeSelection", &CharacterSelection::toModeSelection);
}

// 700 is both the price of item 2 and the answer for any other number, so a price does not mean
// the item can be bought; isForSale decides that.
int CharacterSelection::priceOf(int item) {
    if (item == 3) return 1500;
    if (item == 4) return 2000;
    return 700;
}

std::string CharacterSelection::notEnoughMessage(float cash, int price) {
    const long long have = roundHalfEven(clampCash(cash));
    // The need is taken from the rounded amount, so the two figures add up to the price: 650.5
    // against 700 reads 650 and 50.
    return fmt::format("You Have: {}\n You Need: {}", have, price - have);
}

void CharacterSelection::showItem() {
    // All are hidden first, so whichever was on show before, just one remains.
    for (const Ref<GameObject>& c : characters) c->setActive(false);
    // currentCharacter counts from 1 and must lie within the list.
    GameObject& item = *characters[currentCharacter - 1];
    item.transform().setPosition(startPOS->transform().position());
    item.setActive(true);
    if (ownsCharacter(engine().prefs(), currentCharacter)) {
        showOwnedLook();
        return;
    }
    // Not bought yet: locked, with its price and the buy button.
    setOpenLook(false);
    costTxt->text = std::to_string(priceOf(currentCharacter));
    costTxt->gameObject().setActive(true);
}

void CharacterSelection::showOwnedLook() {
    setOpenLook(true);
    costTxt->gameObject().setActive(false);
}

void CharacterSelection::unlockCharacter() {
    // The free first character stops here and never reaches the purchase.
    if (isForSale(currentCharacter)) buyVehicle();
}

void CharacterSelection::buyVehicle() {
    // A character is paid for once; the free one never.
    if (ownsCharacter(engine().prefs(), currentCharacter)) return;
    const int price = priceOf(currentCharacter);
    PreferenceStore& prefs = engine().prefs();
    const float cash = storedCash(prefs);
    // Cash equal to the price is enough and leaves 0.
    if (cash < static_cast<float>(price)) {
        toggleNotEnoughPanel(true);
        return;
    }
    // One save for both, so a crash leaves either the old cash and no character or both changed.
    prefs.setFloat(GameConstants::currency, cash - static_cast<float>(price));
    // Ownership is what the test at the top reads, so a repeated call after this takes no more
    // cash.
    prefs.setInt(characterBoughtKey(currentCharacter), 1);
    prefs.save();
    showOwnedLook();
}

void CharacterSelection::toggleNotEnoughPanel(bool val) {
    if (val) {
        // The lock image gives way to the panel and comes back when the panel closes.
        lockImg->setActive(false);
        // The text is rebuilt at each opening, so it reflects the cash and character of that
        // moment.
        if (isForSale(currentCharacter))
            notEnoughTxt->text =
                notEnoughMessage(storedCash(engine().prefs()), priceOf(currentCharacter));
        notEnoughPanel->setActive(true);
    } else {
        lockImg->setActive(true);
        notEnoughPanel->setActive(false);
    }
}

void CharacterSelection::toGamePlay() {
    loading->setActive(true);
    GameConstants::activeCharacter = currentCharacter;
    playClick();
    engine().loadScene(scenes::gamePlayOfLevel(GameConstants::activeLevel));
}

void CharacterSelection::toModeSelection() {
    playClick();
    engine().loadScene(scenes::kModeSelection);
}

}  // namespace rr
