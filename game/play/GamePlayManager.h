#pragma once
// Runs a level of the gameplay scene from its start to its outcome: clears the level's progress,
// chooses the player's starting form and start point, turns the progress into a win or a loss
// exactly once, pays the cash and opens the next level, and serves every button of the play
// screen: pause, restart, the ways out, the rate and tutorial panels, the siren, the steering
// switch, the rewarded skip, the six form switches and the fade requests.

#include <string>
#include <vector>

#include "game/play/LevelTable.h"
#include "platform/engine/Component.h"

namespace rr {

class AudioSource;
class DialogScript;
class DoneSceneFadeInOut;
class LevelManager;
class Text;
class Timer;

class GamePlayManager : public Component {
public:
    static void reflect(Reflect<GamePlayManager>& r);

    // The player's current form and the three forms with their cameras and control panels.
    Ref<GameObject> player;
    Ref<GameObject> flyingFireTruck, fireTruck, playerRobot;
    Ref<GameObject> mainCam;
    Ref<GameObject> heliCam, fireTruckCam, robotCam;
    Ref<GameObject> mainCanvas;
    Ref<GameObject> fireTruckControls, heliControls, robotControls, hoseControls;
    Ref<GameObject> truckToFlyingTruckAnimation, truckToRobotAnimation, flyingTruckToTruckAnimation,
        flyingTruckToRobotAnimation, robotToTruckAnimation, robotToFlyingTruckAnimation;

    // Panels of the play screen.
    Ref<GameObject> pausePanel, levelFailPanel, hitCivilianPanel, levelCompletePanel, confirmPanel, rateUsPanel,
        unlockPanel, loadingPanel;
    // The settings panel and its video offer: the level stands still while one is up.
    std::vector<Ref<GameObject>> settingsPanels;
    std::vector<Ref<GameObject>> tutorialPanel;
    std::vector<Ref<GameObject>> arrows;
    std::vector<Ref<GameObject>> crowd;  // each with an animator that has "celebrate"

    Ref<LevelManager> lm;
    Ref<DialogScript> dialogScript;
    Ref<DoneSceneFadeInOut> fadeImg;
    Ref<Text> rewardText;
    Ref<Text> completionText;
    Ref<GameObject> nextBtn;
    Ref<GameObject> skipBtn;  // skips the opening cut scene; shown while one plays
    Ref<GameObject> changeControlsBtn;  // its image shows the scheme the next press selects
    std::string steeringBtn, ButtonBtn;  // the two faces of changeControlsBtn
    Ref<Timer> time;
    Ref<GameObject> timeImg;
    Ref<GameObject> traffic;

    Ref<AudioSource> BtnSound;
    std::vector<Ref<AudioSource>> ambSound;
    Ref<AudioSource> transformSound, applauseSound, ambulanceSound;

    bool oneTimeCheck = false;  // an outcome is scheduled: no other is scheduled in this scene
    bool adCheck = false;       // an outcome panel is open: every later outcome is ignored
    bool steeringCheck = true;  // the next steering press turns the steering wheel on
    bool sirenCheck = true;     // the next siren press starts the siren

    void awake() override;
    void start() override;
    void update() override;
    // Back from the background in play: the pause panel is up, so play never resumes unannounced.
    void onApplicationPause(bool paused) override;

    // The level's course.
    void startLevel();
    void setStartPlayer();
    void LevelComplete();
    void GameOver();
    void GameOverCivilian();
    void celebrateCrowd();
    void addCurrency();
    void nextLevel();
    void setWater(bool val);
    void skipCutScene();
    void test();

    // Fade requests.
    void startFadeToBlack(float speed);
    void startFadeToClear();
    void fadeIn(float speed);

    // Buttons and panels.
    void pauseGame();
    void resumeGame();
    void restartGame();
    void restartGameWithAd();
    void gotoLevelSelection();
    void toGamePlay();
    void gameplay();
    void toMainMenu();
    void toMainMenuWithAd();
    void showAd();
    void changeScene();
    void toggleConfirmPanel(bool val);
    void toggleUnlockPanel(bool val);
    void toggleCivilianPanel(bool val);
    void toggleComplatePanel(bool val);
    void toggleRatePanel(bool val);
    void RateUs();
    void hideTutorial(int index);
    void toggleSiren();
    void changeControls();
    void showPrimaryRewardedVideo();
    void testReward();
    void failure();

    // Form switches: each hides the current form, plays its transformation for 4 s, then ends.
    void transformFromTruckToFlyingTruck();
    void transformFromTruckToRobot();
    void transformFromFlyingTruckToTruck();
    void transformFromFlyingTruckToRobot();
    void transformFromRobotToTruck();
    void transformFromRobotToFlyingTruck();
    void hideTruckToFlyingAnim();
    void hideTruckToRobotAnim();
    void hideFlyingTruckToTruckAnim();
    void hideFlyingTruckToRobotAnim();
    void hideRobotToTruckAnim();
    void hideRobotToFlyingTruckAnim();

    struct FormParts {
        Ref<GameObject> object, camera, controls;
    };
    FormParts partsOf(PlayerForm form) const;
    struct FormSwitch;

private:
    void click();
    // A way out of the level chosen by the player: no outcome pending or to come may stop it.
    void leaveLevel();
    // The level runs or is paused: no outcome is shown and the player is not on the way out.
    bool inPlay() const;
    // The settings stop the level as the pause panel does, and their closing goes back to
    // where the player was: on with the play, or still on the pause panel.
    void holdForSettings();
    void fail(Ref<GameObject> panel);
    void scheduleWin();
    void setAmbience(bool playing);
    void showForm(PlayerForm form);
    void beginSwitch(const FormSwitch& s);
    void endSwitch(const FormSwitch& s);

    bool settingsHold_ = false;  // the settings stopped the level, which goes on when they close
};

}  // namespace rr
