#pragma once
// The character screen: four characters browsed with next and previous. The first is free; the
// others are bought once with cash and stay the player's (game/state/Characters.h), each purchase
// saved together with the cash it cost. Only a character the player owns can be taken into play,
// so the select button shows for owned ones only.

#include <string>

#include "game/frontend/ItemSelection.h"

namespace rr {

class Text;

class CharacterSelection : public ItemSelection {
public:
    static void reflect(Reflect<CharacterSelection>& r);

    static int priceOf(int item);
    // The not-enough panel's two lines for `cash` against `price`.
    static std::string notEnoughMessage(float cash, int price);

    Ref<Text> costTxt;
    Ref<Text> notEnoughTxt;
    Ref<GameObject> notEnoughPanel;
    Ref<GameObject> startPOS;  // where the item on show stands

    void unlockCharacter();
    void buyVehicle();
    void toggleNotEnoughPanel(bool val);
    void toGamePlay();
    void toModeSelection();

protected:
    void showItem() override;

private:
    void showOwnedLook();
};

}  // namespace rr
