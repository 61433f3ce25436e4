#pragma once
// The character screen: four characters browsed with next and previous. The first is free; the
// others are bought once with cash and stay the player's: each purchase is kept in the preference
// store under its own key, saved together with the cash it cost. Only a character the player
// owns can be taken into play, so the select button shows for owned ones only.

#include <string>

#include "game/frontend/ItemSelection.h"

namespace rr {

class Text;

class CharacterSelection : public ItemSelection {
public:
    static void reflect(Reflect<CharacterSelection>& r);

    // The key under which the purchase of `item` (2 to 4) is kept, "character2Bought" for item 2;
    // 1 there means bought.
    static std::string boughtKey(int item);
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

    bool owns(int item) const;

protected:
    void showItem() override;

private:
    void showOwnedLook();
};

}  // namespace rr
