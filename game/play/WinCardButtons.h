#pragma once
// The win card's buttons as the level leaves them. Where the level has no way on (its Next Level
// button hidden), Main Menu stands in as the card's one primary button in Next's place, and the
// Unlock button closes up beside Restart; on the last level, where nothing opens, Unlock goes and
// Restart stands alone in the middle. The card keeps to the rows it shows.

#include <string>

#include "platform/engine/Component.h"

namespace rr {

class WinCardButtons : public Component {
public:
    static void reflect(Reflect<WinCardButtons>& r);

    Ref<GameObject> next, restart, mainMenu, unlock;
    std::string primarySprite = "button";

    void onEnable() override;
    std::string validate() const override;

private:
    bool arranged_ = false;
};

}  // namespace rr
