#pragma once
// The question a player answers before cash is spent on a character: the buy button opens a card
// that names the character and its price; Buy there spends the cash, Cancel closes the card and
// keeps it. Without the cash to buy, the buy button goes straight on to the not-enough panel.

#include "platform/engine/Component.h"

namespace rr {

class CharacterSelection;
class SelectionCaption;
class Text;

class BuyConfirm : public Component {
public:
    static void reflect(Reflect<BuyConfirm>& r);

    Ref<CharacterSelection> screen;
    Ref<GameObject> card;
    Ref<Text> question;
    Ref<SelectionCaption> caption;  // its names name the item on show

    void ask();
    void confirm();
    void cancel();
};

}  // namespace rr
