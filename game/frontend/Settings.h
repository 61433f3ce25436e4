#pragma once
// The settings panel, on the menus and in the gameplay scene: music on and off, the shadow
// setting, the fire truck's steering scheme, the player's cash, a rewarded video that pays
// 200 cash, and, where the user's region asks for it, the privacy options form through which the
// user changes their consent. On a gameplay panel (isGP) the steering scheme also reaches the
// vehicle controller, and switching shadows off shows PPV.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/components/TextMemo.h"
#include "platform/engine/Component.h"

namespace rr {

class GameObject;
class Slider;
class Text;

// Settings::cashText of the last amount asked for, written again only when the amount changes:
// the read-outs show the cash every frame.
class CashText {
public:
    const std::string& of(float cash);

private:
    TextMemo<uint32_t> memo_;  // by the amount's bits: -0 and 0 print differently
};

class Settings : public Component {
public:
    static void reflect(Reflect<Settings>& r);

    // The cash as the panel writes it: whole amounts without decimals.
    static std::string cashText(float cash);

    bool isGP = false;
    Ref<GameObject> settingsPanel;
    Ref<GameObject> confirmPanel;  // offers the rewarded video
    Ref<GameObject> PPV;
    std::vector<Ref<GameObject>> soundBtns;     // 0 shown while sound is on, 1 while it is off
    std::vector<Ref<GameObject>> graphicsBtns;  // 0 shown while shadows are off, 1 while on
    // One pair per steering scheme: element 1 shown for the active scheme, element 0 otherwise.
    std::vector<Ref<GameObject>> LRBtn, steerBtn, tiltBtn;
    Ref<Text> rewardText;
    Ref<Text> playerCurrency;
    Ref<GameObject> privacyOptionsBtn;  // shown where the privacy options form is required
    Ref<Slider> musicSlider, effectsSlider;  // the player's two volumes, saved

    void start() override;
    void update() override;
    std::string validate() const override;

    void toggleSettingsScreen(bool val);
    void toggleSound(bool val);
    void toggleShadows(bool val);
    void setControlType(int val);
    void getControlType();
    void toggleConfirmScreen(bool val);
    void ShowConsoliRewarded();
    void testReward();
    void faliure();
    void loadRewardedVideo();
    void loadRewardListener();
    void OpenPrivacyOptions();
    // The volumes from 0 to 1, saved at once and heard at once; change* steps by the argument
    // (the - and + buttons beside each slider).
    void setMusicVolume(float val);
    void setEffectsVolume(float val);
    void changeMusicVolume(float by);
    void changeEffectsVolume(float by);

private:
    void showPrivacyOptionsButton();
    void applyVolumes();

    CashText cash_;
};

}  // namespace rr
