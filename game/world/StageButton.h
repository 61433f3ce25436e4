#pragma once
// A mission's own button (take off, go, loaded, lift, send back) on screen only while its stage
// has come: the controls of play are up (when `inPlay`), the player is the `form` named, stands
// within `radius` metres of `site`, every object of `whileShown` is shown and every one of
// `whileHidden` hidden, all of it for `delay` seconds. It goes for good once tapped `uses` times
// (0: never), or, `automatic`, runs by itself once with no button shown. The component sits on
// the button's parent, which stays shown to run it.

#include <string>
#include <vector>

#include "platform/engine/Component.h"

namespace rr {

class Button;
class GamePlayManager;

class StageButton : public Component {
public:
    static void reflect(Reflect<StageButton>& r);

    Ref<Button> button;
    bool inPlay = true;
    std::string form;  // "FireTruck", "FlyingFireTruck", "Robot", or "" for any
    Ref<GameObject> site;
    float radius = 12;
    std::vector<Ref<GameObject>> whileShown, whileHidden;
    float delay = 0;
    int uses = 1;
    // No button for the player to find: the button's operation runs by itself, once, as soon as
    // its stage comes (levels 9 and 10 begin as their briefing closes). The button never shows.
    bool automatic = false;

    void start() override;
    void update() override;
    std::string validate() const override;

private:
    bool stageHolds() const;

    Ref<GamePlayManager> gpm_;
    float heldFor_ = 0;
    bool ranAutomatically_ = false;
};

}  // namespace rr
