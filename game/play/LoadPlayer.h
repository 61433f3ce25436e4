#pragma once
// Dresses a player vehicle in the skin of the chosen character, if the player owns it: one
// material layer of the object's mesh renderer is swapped each time the object is shown, and
// once more at its start.

#include <string>

#include "platform/engine/Component.h"

namespace rr {

class LoadPlayer : public Component {
public:
    static void reflect(Reflect<LoadPlayer>& r);

    std::string firstSkin, secondSkin, thirdSkin, fourthSkin;  // for characters 1 to 4
    int MaterialLayerNumber = 0;

    void onEnable() override;
    void start() override;
    std::string validate() const override;

private:
    void applySkin();
};

}  // namespace rr
