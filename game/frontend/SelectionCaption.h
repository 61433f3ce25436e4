#pragma once
// The caption of a selection screen's turntable: the name of the item on show and, when the
// player may take it, an "owned" tag (none while no item is on show). The screen's own logic decides what is owned; the caption
// reads it from what the screen shows: while the `notOwned` object (the price label, the unlock
// button) is up, the item is not the player's yet.

#include <string>
#include <vector>

#include "platform/engine/Component.h"

namespace rr {

class Text;

class SelectionCaption : public Component {
public:
    static void reflect(Reflect<SelectionCaption>& r);

    std::vector<Ref<GameObject>> items;  // the screen's item models, one shown at a time
    std::vector<std::string> names;      // item k's name at element k-1; none: the text is the screen's
    Ref<Text> nameText;
    Ref<GameObject> ownedTag;
    Ref<GameObject> notOwned;  // none: every item is the player's

    void lateUpdate() override;
    std::string validate() const override;
};

}  // namespace rr
