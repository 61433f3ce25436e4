#pragma once
// The pop-up that tells the player the mission: the level's briefing when it first opens, and
// short instructions from the missions later. The play controls are hidden while it is open;
// its animator grows the panel in ("complete" false) and shrinks it out ("complete" true).

#include <string>

#include "platform/engine/Component.h"

namespace rr {

class GamePlayManager;
class Text;

class DialogScript : public Component {
public:
    static void reflect(Reflect<DialogScript>& r);

    Ref<Text> dialogText;
    Ref<GamePlayManager> gpm;

    // The briefing: the first activation of the dialog in a scene.
    void awake() override;

    void scaleUp(const std::string& textToDisplay);
    void scaleDown();
    void hideDialog();
};

}  // namespace rr
