#pragma once
// The main menu: the way to level selection (with its ad sequence), character and vehicle
// selection, the store pages, and the quit question behind the back key.

#include "platform/engine/Component.h"

namespace rr {

class AudioSource;
class GameObject;

class MainMenu : public Component {
public:
    static void reflect(Reflect<MainMenu>& r);

    Ref<AudioSource> btnSound;  // the click of every navigation button
    Ref<GameObject> exitPanel;  // asks the player to confirm quitting
    Ref<GameObject> loading;    // the overlay shown while the next scene loads

    void start() override;
    void update() override;

    void toggleExitScreen(bool val);
    void YesExit();
    void NoResumePlay();
    void toLevelSelection();
    void showAd();
    void changeScene();
    void toCharacterSelection();
    void toVehicleSelection();
    void RateUs();
    void MoreApps();
    void showToast();
};

}  // namespace rr
