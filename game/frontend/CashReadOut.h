#pragma once
// The player's cash on a text label, as a number after a prefix ("Total 1400"), kept up to date
// every frame. With countUp, the number counts up over a second of real time from what it last
// showed while the label was hidden, each time the label comes into view: on the win panel the
// cash climbs from what the player had to what the level paid, even with game time stopped.
// It may sit on any shown object, so it hears of the label's showing even while that is hidden.

#include <string>

#include "game/frontend/Settings.h"
#include "platform/engine/Component.h"

namespace rr {

class Text;

class CashReadOut : public Component {
public:
    static void reflect(Reflect<CashReadOut>& r);

    Ref<Text> text;
    std::string prefix;
    bool countUp = false;
    float countSeconds = 1.0f;

    void update() override;

private:
    float from_ = 0, shownFor_ = 0;
    bool wasShown_ = false, seen_ = false;
    CashText cash_;
};

}  // namespace rr
