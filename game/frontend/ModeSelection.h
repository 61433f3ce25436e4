#pragma once
// The mode screen: records the mode the player picks and sends them on to level selection,
// straight into play, to character selection or back to the main menu.

#include "platform/engine/Component.h"

namespace rr {

class AudioSource;
class GameObject;

class ModeSelection : public Component {
public:
    static void reflect(Reflect<ModeSelection>& r);

    Ref<AudioSource> btnSound;
    Ref<GameObject> loading;  // overlay shown while the next scene loads

    void start() override;

    void toLevelSelection();
    void selectScene(int selectedScene);
    void toGamePlay();
    void toVehicleSelection();
    void toMainMenu();
};

}  // namespace rr
