#pragma once
// The failure card's line that tells the player why the level was lost: the countdown ran out,
// the flying truck took its last hit, the robot fell, or the machine went into the water. It is
// written as the card opens, from what the level shows at that moment.

#include <string>

#include "platform/engine/Component.h"

namespace rr {

class GamePlayManager;
class Text;

class FailReason : public Component {
public:
    static void reflect(Reflect<FailReason>& r);

    Ref<GamePlayManager> gpm;
    Ref<Text> text;
    std::string timeUp = "Time ran out before the job was done";
    std::string shotDown = "Your flying truck took too many hits";
    std::string robotDown = "Your robot was knocked out";
    std::string inWater = "Your machine went into the water";
    std::string otherwise = "Have another go!";

    void onEnable() override;

private:
    bool playerInWater() const;
};

}  // namespace rr
