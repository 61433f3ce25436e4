/*
 * Carries one level from its start to a win, a loss or a way out. Progress sits in shared values
 * of GameConstants, which update() reads each frame to schedule an outcome that invoke later calls
 * by name. oneTimeCheck keeps a second outcome from being scheduled and adCheck keeps a second one
 * from being shown, so leaving the level sets both. A form switch runs in two halves joined by
 * another timed call, with player naming the old form until the second half. Timed calls wait in
 * game time, which pauses and outcome panels stop.
 */
#include "game/play/GamePlayManager.h"

#include <fmt/format.h>

#include <algorithm>

#include "game/ads/AdCalls.h"
#include "game/ads/WyxAdHandler.h"
#include "game/analytics/Analytics.h"
#include "game/play/CutScenes.h"
#include "game/play/DialogScript.h"
#include "game/play/DoneSceneFadeInOut.h"
#include "game/play/LevelManager.h"
#include "game/play/Required.h"
#include "game/play/Timer.h"
#include "game/state/Cash.h"
#include "game/state/GameConstants.h"
#include "platform/components/Animator.h"
#include "platform/components/AudioSource.h"
#include "platform/components/Image.h"
#include "platform/components/Text.h"
#include "platform/engine/Engine.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/vehicles/VehicleControllerSettings.h"

namespace rr {

using G = GameConstants;

namespace {
constexpr const char* kGamePlayScene = "GamePlay-ori";
constexpr const char* kMainMenuScene = "MainMenu";
constexpr float kFailureDelay = 1.2f;
constexpr float kWinDelay = 4.0f;
// beginSwitch waits this long before the ending is called; an animation longer than 4 s would be
// cut off when endSwitch hides it.
constexpr float kTransformSeconds = 4.0f;

// Gives null outside 0 to 3. The array is local but holds addresses of static strings, so the
// result outlives the call. start() can dereference it untested because its loop stays within 0 to
// 3.
const std::string* tutorialKey(int index) {
    const std::string* keys[] = {&G::tutorial1, &G::tutorial2, &G::tutorial3, &G::tutorial4};
    return index >= 0 && index < 4 ? keys[index] : nullptr;
}
}  // namespace

// One switch between two forms: its animation object, its ending call and how far it sinks.
struct GamePlayManager::FormSwitch {
    PlayerForm from, to;
    Ref<GameObject> GamePlayManager::*animation;
    // The op that invoke calls when the animation time is up; it has to be the method that passes
    // this same entry to endSwitch.
    const char* ending;
    float animationDrop;  // the robot stands lower than the truck it comes out of
    float formDrop;
};

namespace {
using enum PlayerForm;
using M = GamePlayManager;
const M::FormSwitch kTruckToFlying{FireTruck, FlyingFireTruck, &M::truckToFlyingTruckAnimation, "hideTruckToFlyingAnim", 0, 0};
// With the truck at height 10, the animation plays at 8.5 and the robot then stands at 9: both
// drops are measured from the hidden truck, so they do not add up.
const M::FormSwitch kTruckToRobot{FireTruck, Robot, &M::truckToRobotAnimation, "hideTruckToRobotAnim", 1.5f, 1.0f};
const M::FormSwitch kFlyingToTruck{FlyingFireTruck, FireTruck, &M::flyingTruckToTruckAnimation, "hideFlyingTruckToTruckAnim", 0, 0};
const M::FormSwitch kFlyingToRobot{FlyingFireTruck, Robot, &M::flyingTruckToRobotAnimation, "hideFlyingTruckToRobotAnim", 0, 0};
const M::FormSwitch kRobotToTruck{Robot, FireTruck, &M::robotToTruckAnimation, "hideRobotToTruckAnim", 0, 0};
const M::FormSwitch kRobotToFlying{Robot, FlyingFireTruck, &M::robotToFlyingTruckAnimation, "hideRobotToFlyingTruckAnim", 0, 0};
}  // namespace

// The strings given to invoke in this class, among them the endings in the switch table, have
// their match in the op names here, so renaming such a method means changing both places.
void GamePlayManager::reflect(Reflect<GamePlayManager>& r) {
    r.field("player", &M::player)
        .field("flyingFireTruck", &M::flyingFireTruck)
        .field("fireTruck", &M::fireTruck)
        .field("playerRobot", &M::playerRobot)
        .field("mainCam", &M::mainCam)
        .field("heliCam", &M::heliCam)
        .field("fireTruckCam", &M::fireTruckCam)
        .field("robotCam", &M::robotCam)
        .field("mainCanvas", &M::mainCanvas)
        .field("fireTruckControls", &M::fireTruckControls)
        .field("heliControls", &M::heliControls)
        .field("robotControls", &M::robotControls)
        .field("hoseControls", &M::hoseControls)
        .field("truckToFlyingTruckAnimation", &M::truckToFlyingTruckAnimation)
        .field("truckToRobotAnimation", &M::truckToRobotAnimation)
        .field("flyingTruckToTruckAnimation", &M::flyingTruckToTruckAnimation)
        .field("flyingTruckToRobotAnimation", &M::flyingTruckToRobotAnimation)
        .field("robotToTruckAnimation", &M::robotToTruckAnimation)
        .field("robotToFlyingTruckAnimation", &M::robotToFlyingTruckAnimation)
        .field("pausePanel", &M::pausePanel)
        .field("levelFailPanel", &M::levelFailPanel)
        .field("hitCivilianPanel", &M::hitCivilianPanel)
        .field("levelCompletePanel", &M::levelCompletePanel)
        .field("confirmPanel", &M::confirmPanel)
        .field("rateUsPanel", &M::rateUsPanel)
        .field("unlockPanel", &M::unlockPanel)
        .field("loadingPanel", &M::loadingPanel)
        .field("settingsPanels", &M::settingsPanels)
        .field("tutorialPanel", &M::tutorialPanel)
        .field("arrows", &M::arrows)
        .field("crowd", &M::crowd)
        .field("lm", &M::lm)
        .field("dialogScript", &M::dialogScript)
        .field("fadeImg", &M::fadeImg)
        .field("rewardText", &M::rewardText)
        .field("completionText", &M::completionText)
        .field("nextBtn", &M::nextBtn)
        .field("skipBtn", &M::skipBtn)
        .field("changeControlsBtn", &M::changeControlsBtn)
        .field("steeringBtn", &M::steeringBtn)
        .field("ButtonBtn", &M::ButtonBtn)
        .field("time", &M::time)
        .field("timeImg", &M::timeImg)
        .field("traffic", &M::traffic)
        .field("BtnSound", &M::BtnSound)
        .field("ambSound", &M::ambSound)
        .field("transformSound", &M::transformSound)
        .field("applauseSound", &M::applauseSound)
        .field("ambulanceSound", &M::ambulanceSound)
        .field("oneTimeCheck", &M::oneTimeCheck)
        .field("adCheck", &M::adCheck)
        .field("steeringCheck", &M::steeringCheck)
        .field("sirenCheck", &M::sirenCheck)
        .op("startLevel", &M::startLevel)
        .op("setStartPlayer", &M::setStartPlayer)
        .op("LevelComplete", &M::LevelComplete)
        .op("GameOver", &M::GameOver)
        .op("GameOverCivilian", &M::GameOverCivilian)
        .op("celebrateCrowd", &M::celebrateCrowd)
        .op("addCurrency", &M::addCurrency)
        .op("nextLevel", &M::nextLevel)
        .op("setWater", &M::setWater)
        .op("skipCutScene", &M::skipCutScene)
        .op("test", &M::test)
        .op("startFadeToBlack", &M::startFadeToBlack)
        .op("startFadeToClear", &M::startFadeToClear)
        .op("fadeIn", &M::fadeIn)
        .op("pauseGame", &M::pauseGame)
        .op("resumeGame", &M::resumeGame)
        .op("restartGame", &M::restartGame)
        .op("restartGameWithAd", &M::restartGameWithAd)
        .op("gotoLevelSelection", &M::gotoLevelSelection)
        .op("toGamePlay", &M::toGamePlay)
        .op("gameplay", &M::gameplay)
        .op("toMainMenu", &M::toMainMenu)
        .op("toMainMenuWithAd", &M::toMainMenuWithAd)
        .op("showAd", &M::showAd)
        .op("changeScene", &M::changeScene)
        .op("toggleConfirmPanel", &M::toggleConfirmPanel)
        .op("toggleUnlockPanel", &M::toggleUnlockPanel)
        .op("toggleCivilianPanel", &M::toggleCivilianPanel)
        .op("toggleComplatePanel", &M::toggleComplatePanel)
        .op("toggleRatePanel", &M::toggleRatePanel)
        .op("RateUs", &M::RateUs)
        .op("hideTutorial", &M::hideTutorial)
        .op("toggleSiren", &M::toggleSiren)
        .op("changeControls", &M::changeControls)
        .op("showPrimaryRewardedVideo", &M::showPrimaryRewardedVideo)
        .op("testReward", &M::testReward)
        .op("failure", &M::failure)
        .op("transformFromTruckToFlyingTruck", &M::transformFromTruckToFlyingTruck)
        .op("transformFromTruckToRobot", &M::transformFromTruckToRobot)
        .op("transformFromFlyingTruckToTruck", &M::transformFromFlyingTruckToTruck)
        .op("transformFromFlyingTruckToRobot", &M::transformFromFlyingTruckToRobot)
        .op("transformFromRobotToTruck", &M::transformFromRobotToTruck)
        .op("transformFromRobotToFlyingTruck", &M::transformFromRobotToFlyingTruck)
        .op("hideTruckToFlyingAnim", &M::hideTruckToFlyingAnim)
        .op("hideTruckToRobotAnim", &M::hideTruckToRobotAnim)
        .op("hideFlyingTruckToTruckAnim", &M::hideFlyingTruckToTruckAnim)
        .op("hideFlyingTruckToRobotAnim", &M::hideFlyingTruckToRobotAnim)
        .op("hideRobotToTruckAnim", &M::hideRobotToTruckAnim)
        .op("hideRobotToFlyingTruckAnim", &M::hideRobotToFlyingTruckAnim);
}

// ---- the level's course --------------------------------------------------------------------------

void GamePlayManager::awake() {
    Ref<GameObject> music(engine().findWithTag("Music"));
    required<AudioSource>(*music).volume = 0.3f;
}

// The progress values are static and still hold the last level's result after a scene load; a
// leftover isLevelComplete or isLevelFail would schedule an outcome in the first update.
void GamePlayManager::start() {
    G::isLevelComplete = false;
    G::isLevelFail = false;
    G::firstObjectiveCleared = false;
    G::enemyDeadCount = 0;
    G::hitCount = 0;
    G::isWaterOn = false;
    // Level 8's win goes on through the menu; the last level has no next level to offer.
    if (G::activeLevel == 8 || G::activeLevel == kLastLevel) nextBtn->setActive(false);
    // Outcome panels stop game time and gotoLevelSelection loads the scene without restarting it;
    // the timed call below needs a running clock.
    engine().time().setTimeScale(1);
    invoke("test", 0.6f);
    for (const Ref<AudioSource>& sound : ambSound) sound->gameObject().setActive(false);
    PreferenceStore& prefs = engine().prefs();
    for (int i = 0; i < 4; ++i)
        if (prefs.getInt(*tutorialKey(i), 0) == 1) tutorialPanel.at(i)->setActive(false);
    WyxAdHandler::hideMREC();
    Analytics::LogScreen(fmt::format("GamePlay:{}", G::activeLevel));
    Analytics::LogLevelStart(G::activeLevel);
    // Nothing else would tell the player of a level without a cut scene what to do.
    if (const LevelInfo* level = levelInfo(G::activeLevel); level && !level->cutScene)
        dialogScript->gameObject().setActive(true);
}

// The loss is tested before both wins, so a frame that brings the last hit and the last target
// together schedules GameOver, and oneTimeCheck then keeps the win tests from passing.
void GamePlayManager::update() {
    // The back key opens the pause panel in play, and closes it again.
    if (engine().input().getKeyUp(Input::kBackKey) && inPlay()) {
        if (pausePanel->activeSelf()) resumeGame();
        else pauseGame();
    }
    holdForSettings();
    // Two hits in one frame may pass the count by.
    if (G::hitCount >= G::kHitsThatFail) G::isLevelFail = true;
    // The flag is set when the call is scheduled, not when it runs; otherwise each frame of the
    // 1.2 s wait would schedule another GameOver.
    if (G::isLevelFail && !oneTimeCheck) {
        invoke("GameOver", kFailureDelay);
        oneTimeCheck = true;
    }
    if (G::isLevelComplete && !oneTimeCheck) scheduleWin();
    const LevelInfo* level = levelInfo(G::activeLevel);
    // The second way to win, for levels that have a target count. With a target of 5, a count that
    // jumps from 4 to 6 still wins; a level without a target skips the comparison.
    if (level && level->targets && G::enemyDeadCount >= *level->targets && !oneTimeCheck) scheduleWin();
}

void GamePlayManager::scheduleWin() {
    celebrateCrowd();
    invoke("LevelComplete", kWinDelay);
    oneTimeCheck = true;
}

void GamePlayManager::celebrateCrowd() {
    applauseSound->play();
    for (const Ref<GameObject>& onlooker : crowd) required<Animator>(*onlooker).setBool("celebrate", true);
}

// Acts on the return, not on the leaving. If the pause panel is already open it does nothing,
// which avoids a second click and another interstitial request.
void GamePlayManager::onApplicationPause(bool paused) {
    if (!paused && inPlay() && !pausePanel->activeSelf()) pauseGame();
}

// Stops the clock once as a settings panel opens and restarts it once as the last one closes;
// settingsHold_ remembers that the stop was made here. Settings opened from the pause panel do not
// set it, so closing them leaves the level paused.
void GamePlayManager::holdForSettings() {
    const bool up =
        std::any_of(settingsPanels.begin(), settingsPanels.end(), [](const Ref<GameObject>& p) { return p->activeInHierarchy(); });
    if (up && !settingsHold_ && inPlay() && !pausePanel->activeSelf()) {
        settingsHold_ = true;
        engine().time().setTimeScale(0);
        setAmbience(false);
    } else if (!up && settingsHold_) {
        settingsHold_ = false;
        // If the pause panel opened or the level ended while the settings were up, the clock is
        // left to whatever follows from that.
        if (!inPlay() || pausePanel->activeSelf()) return;
        engine().time().setTimeScale(1);
        setAmbience(true);
    }
}

bool GamePlayManager::inPlay() const { return !adCheck && !loadingPanel->activeSelf(); }

// Hands over from the cut scene to play. A level with a cut scene gets its dialog here, because
// start() turned it on only for levels without one.
void GamePlayManager::startLevel() {
    skipBtn->setActive(false);
    mainCanvas->setActive(true);
    setStartPlayer();
    dialogScript->gameObject().setActive(true);
}

void GamePlayManager::setStartPlayer() {
    const LevelInfo* level = levelInfo(G::activeLevel);
    // The form comes first because showForm changes which object player refers to, and the
    // placement below moves that object.
    if (level && level->startingForm) showForm(*level->startingForm);
    // Level 1 uses entry 0. For level 0 the cast turns -1 into a huge index, which the checks
    // below turn away.
    const size_t index = static_cast<size_t>(G::activeLevel - 1);
    if (G::activeLevel < 1 || index >= lm->startingPoints.size()) {
        log().error(fmt::format("Level {} has no start point; the player stays where it is", G::activeLevel));
        return;
    }
    placeAt(*player, lm->startingPoints[index]->transform());
}

GamePlayManager::FormParts GamePlayManager::partsOf(PlayerForm form) const {
    switch (form) {
        case PlayerForm::FireTruck: return {fireTruck, fireTruckCam, fireTruckControls};
        case PlayerForm::FlyingFireTruck: return {flyingFireTruck, heliCam, heliControls};
        case PlayerForm::Robot: return {playerRobot, robotCam, robotControls};
    }
    return {};
}

// Turns the form's parts on and makes it the current player, but hides nothing: in a switch,
// beginSwitch has already put the old form away.
void GamePlayManager::showForm(PlayerForm form) {
    const FormParts parts = partsOf(form);
    player = parts.object;
    player->setActive(true);
    parts.camera->setActive(true);
    parts.controls->setActive(true);
    G::isRobot = form == PlayerForm::Robot;
}

void GamePlayManager::setWater(bool val) { G::isWaterOn = val; }

void GamePlayManager::skipCutScene() {
    if (CutScenes* cutScene = engine().findObjectOfType<CutScenes>()) cutScene->skip();
}

void GamePlayManager::test() { VehicleControllerSettings::shared().useSteeringWheel = false; }

// ---- outcomes ------------------------------------------------------------------------------------

void GamePlayManager::GameOver() { fail(levelFailPanel); }

void GamePlayManager::GameOverCivilian() { fail(hitCivilianPanel); }

// Both kinds of loss end here and differ only in their panel. The adCheck test lets the first
// outcome stand and makes a later one return at once.
void GamePlayManager::fail(Ref<GameObject> panel) {
    if (adCheck) return;
    adCheck = true;
    setAmbience(false);
    panel->setActive(true);
    engine().time().setTimeScale(0);
    WyxAdHandler::showFailureInterstitial();
    WyxAdHandler::showMREC();
    Analytics::LogLevelFail(G::activeLevel);
    log().info("Game Over");
}

// The order matters: addCurrency reads the reward of activeLevel, and nextLevel then moves
// activeLevel on. The other way round, winning level 4 would pay the reward of level 5.
void GamePlayManager::LevelComplete() {
    if (adCheck) return;
    addCurrency();
    setAmbience(false);
    levelCompletePanel->setActive(true);
    // A win by target count arrives with this still false, and restartGame reads it to know that
    // activeLevel has moved on.
    G::isLevelComplete = true;
    nextLevel();
    // The reward is saved with the rest of the win, also on a level won before (where
    // nextLevel saves nothing), so the app stopping on the win panel loses no cash.
    engine().prefs().save();
    toggleRatePanel(true);
    log().info("Level Complete");
    engine().time().setTimeScale(0);
    WyxAdHandler::showSuccessInterstitial();
    WyxAdHandler::showMREC();
    // activeLevel is one ahead by now, so 1 comes off to report the level just won.
    Analytics::LogLevelComplete(G::activeLevel - 1);
    adCheck = true;
}

// Changes the stored cash without saving it; LevelComplete saves afterwards. A level missing from
// the table adds 0 and leaves the completion text as it was.
void GamePlayManager::addCurrency() {
    const LevelInfo* level = levelInfo(G::activeLevel);
    if (level) completionText->text = level->rewardLine;
    PreferenceStore& prefs = engine().prefs();
    prefs.setFloat(G::currency, storedCash(prefs) + static_cast<float>(level ? level->cashReward : 0));
}

// Moves on to the next level and unlocks it if needed. With 6 unlocked, winning level 4 only makes
// 5 active, while winning level 6 makes 7 active and stores 7. With nothing stored yet, winning
// level 1 stores 2.
void GamePlayManager::nextLevel() {
    PreferenceStore& prefs = engine().prefs();
    const int unlocked = prefs.getInt(G::unlockedLevels, 0);
    log().info(fmt::format("Current Level: {} Unlocked Levels: {}", G::activeLevel, unlocked));
    if (G::activeLevel < unlocked) {
        G::activeLevel += 1;
        return;
    }
    G::activeLevel += 1;
    prefs.setInt(G::unlockedLevels, G::activeLevel);
    prefs.save();
}

void GamePlayManager::setAmbience(bool playing) {
    for (const Ref<AudioSource>& sound : ambSound) playing ? sound->play() : sound->stop();
}

// ---- fade requests -------------------------------------------------------------------------------

void GamePlayManager::startFadeToBlack(float speed) {
    // The fade's values are set before its object is activated, so it comes up with the new
    // direction. The way back follows after 2 s.
    fadeImg->fadeSpeed = speed;
    fadeImg->toggleFade = false;
    fadeImg->gameObject().setActive(true);
    invoke("startFadeToClear", 2);
}

void GamePlayManager::startFadeToClear() {
    fadeImg->fadeSpeed = 2;
    fadeImg->toggleFade = true;
}

void GamePlayManager::fadeIn(float speed) { startFadeToBlack(speed); }

// ---- buttons and panels --------------------------------------------------------------------------

void GamePlayManager::click() { BtnSound->play(); }

void GamePlayManager::leaveLevel() {
    // An outcome would freeze game time, and the scene change waits in game time.
    cancelInvoke("GameOver");
    cancelInvoke("LevelComplete");
    // The first flag keeps update() from scheduling a new outcome; the second makes a directly
    // called one return and turns inPlay() false.
    oneTimeCheck = true;
    adCheck = true;
}

void GamePlayManager::pauseGame() {
    click();
    engine().time().setTimeScale(0);
    setAmbience(false);
    pausePanel->setActive(true);
    WyxAdHandler::showPauseInterstitial();
    WyxAdHandler::showMREC();
}

void GamePlayManager::resumeGame() {
    click();
    engine().time().setTimeScale(1);
    setAmbience(true);
    pausePanel->setActive(false);
    WyxAdHandler::hideMREC();
}

void GamePlayManager::restartGame() {
    click();
    leaveLevel();
    engine().time().setTimeScale(1);
    // LevelComplete has moved activeLevel on, so a replay steps back: after level 4 is won it is
    // 5, and 4 is loaded again.
    if (G::isLevelComplete) G::activeLevel -= 1;
    engine().loadScene(kGamePlayScene);
}

void GamePlayManager::restartGameWithAd() {
    click();
    leaveLevel();
    engine().time().setTimeScale(1);
    WyxAdHandler::showPauseInterstitial();
    engine().loadScene(kGamePlayScene);
}

// Loads the gameplay scene at once for the active level. testReward depends on that, as it moves
// activeLevel on before coming here.
void GamePlayManager::gotoLevelSelection() {
    click();
    leaveLevel();
    loadingPanel->setActive(true);
    engine().loadScene(kGamePlayScene);
}

void GamePlayManager::toGamePlay() {
    click();
    leaveLevel();
    loadingPanel->setActive(true);
    WyxAdHandler::showMREC();
    // Behind a panel that stopped game time, the 3 s wait for gameplay would never end without
    // this.
    engine().time().setTimeScale(1);
    invoke("gameplay", 3);
}

void GamePlayManager::gameplay() { engine().loadScene(kGamePlayScene); }

// The loading panel covers the 3 s before the scene change, and the interstitial is requested
// halfway, at 1.5 s. Both waits need the clock running.
void GamePlayManager::toMainMenu() {
    click();
    leaveLevel();
    engine().time().setTimeScale(1);
    loadingPanel->setActive(true);
    invoke("showAd", 1.5f);
    invoke("changeScene", 3);
    WyxAdHandler::showMREC();
}

void GamePlayManager::toMainMenuWithAd() { toMainMenu(); }

void GamePlayManager::showAd() { WyxAdHandler::showPlayButtonInterstitial(); }

void GamePlayManager::changeScene() {
    engine().loadScene(kMainMenuScene);
    WyxAdHandler::hideMREC();
}

void GamePlayManager::toggleConfirmPanel(bool val) {
    levelFailPanel->setActive(!val);
    confirmPanel->setActive(val);
}

void GamePlayManager::toggleUnlockPanel(bool val) { unlockPanel->setActive(val); }

void GamePlayManager::toggleCivilianPanel(bool val) { hitCivilianPanel->setActive(val); }

void GamePlayManager::toggleComplatePanel(bool val) {
    if (!val) engine().time().setTimeScale(1);
    levelCompletePanel->setActive(val);
}

// Passing true asks for the panel but does not promise it. From a count of 0, the first win raises
// it to 1; the second resets it and shows the panel, unless RateUs has stored a 1.
void GamePlayManager::toggleRatePanel(bool val) {
    if (!val) {
        rateUsPanel->setActive(false);
        return;
    }
    // Counted per run: the panel is considered at every second win.
    if (G::rateUsCount == 1) {
        if (engine().prefs().getInt(G::rateUs, 0) != 1) rateUsPanel->setActive(true);
        G::rateUsCount = 0;
    } else {
        G::rateUsCount += 1;
    }
}

void GamePlayManager::RateUs() {
    click();
    engine().openUrl(G::rateUsLink);
    engine().prefs().setInt(G::rateUs, 1);
    engine().prefs().save();
    toggleRatePanel(false);
}

// Closes a tip for good: start() reads the stored 1 in later levels. An index outside 0 to 3 is
// ignored.
void GamePlayManager::hideTutorial(int index) {
    const std::string* key = tutorialKey(index);
    if (!key) return;
    tutorialPanel.at(static_cast<size_t>(index))->setActive(false);
    engine().prefs().setInt(*key, 1);
    engine().prefs().save();
}

void GamePlayManager::toggleSiren() {
    if (sirenCheck) {
        ambulanceSound->play();
        sirenCheck = false;
    } else {
        ambulanceSound->stop();
        sirenCheck = true;
    }
}

// steeringCheck holds what this press selects. The first press finds true: the wheel goes on, the
// button takes the ButtonBtn face for the way back, and the flag turns false.
void GamePlayManager::changeControls() {
    VehicleControllerSettings::shared().useSteeringWheel = steeringCheck;
    required<Image>(*changeControlsBtn).sprite = steeringCheck ? ButtonBtn : steeringBtn;
    steeringCheck = !steeringCheck;
}

// ---- the rewarded skip ---------------------------------------------------------------------------

void GamePlayManager::showPrimaryRewardedVideo() {
    if (!AdCalls::instance) {
        // A scene played on its own has no ad manager: there is no video to offer.
        log().info("No ad manager: the rewarded video is not available");
        failure();
        return;
    }
    // The answer may come after this scene is gone; it then has nobody to reward.
    const Ref<GamePlayManager> self(this);
    // Looks the manager up when the answer comes, not when the video is requested; the captured
    // reference gives null once the manager is gone, and the answer is dropped.
    const auto later = [self](void (GamePlayManager::*action)()) {
        return [self, action] {
            if (GamePlayManager* m = self.get()) m->engine().guarded(m, "rewarded video", [m, action] { (m->*action)(); });
        };
    };
    AdCalls::instance->ShowRewardedAd(later(&M::testReward), later(&M::failure));
}

// Skips the level without paying cash. nextLevel runs first because the loaded scene takes its
// level from activeLevel; skipping level 6 leaves 7 active, and the events take 1 off to report 6.
void GamePlayManager::testReward() {
    nextLevel();
    gotoLevelSelection();
    Analytics::LogEvent("RewardedVideo", "skipLevel", static_cast<float>(G::activeLevel - 1));
    Analytics::rewardGivenToUser("GamePlay", G::activeLevel - 1);
}

void GamePlayManager::failure() { rewardText->text = "No Reward At the Moment or No Internet!"; }

// ---- form switches -------------------------------------------------------------------------------

void GamePlayManager::beginSwitch(const FormSwitch& s) {
    // player stays the old form until endSwitch is done with it: its transform places the
    // animation here and the new form there, even while it is hidden.
    const FormParts from = partsOf(s.from);
    player->setActive(false);
    from.camera->setActive(false);
    from.controls->setActive(false);
    GameObject& animation = *(this->*s.animation);
    placeAt(animation, player->transform());
    // Has to follow placeAt, which takes the position from the player and would undo an earlier
    // drop.
    if (s.animationDrop != 0) animation.transform().translate(Vec3(0, -s.animationDrop, 0), Space::World);
    animation.setActive(true);
    transformSound->play();
    invoke(s.ending, kTransformSeconds);
}

void GamePlayManager::endSwitch(const FormSwitch& s) {
    (this->*s.animation)->setActive(false);
    const FormParts to = partsOf(s.to);
    // Has to come before showForm, which makes player the new form; the place where the old one
    // stood would then be lost.
    placeAt(*to.object, player->transform());
    if (s.formDrop != 0) to.object->transform().translate(Vec3(0, -s.formDrop, 0), Space::World);
    showForm(s.to);
}

// Each switch is a pair of methods over one table entry: the first starts it and the second is
// named by the entry's ending. Both must pass the same entry, or the wrong animation is hidden.
void GamePlayManager::transformFromTruckToFlyingTruck() { beginSwitch(kTruckToFlying); }
void GamePlayManager::transformFromTruckToRobot() { beginSwitch(kTruckToRobot); }
void GamePlayManager::transformFromFlyingTruckToTruck() { beginSwitch(kFlyingToTruck); }
void GamePlayManager::transformFromFlyingTruckToRobot() { beginSwitch(kFlyingToRobot); }
void GamePlayManager::transformFromRobotToTruck() { beginSwitch(kRobotToTruck); }
void GamePlayManager::transformFromRobotToFlyingTruck() { beginSwitch(kRobotToFlying); }
void GamePlayManager::hideTruckToFlyingAnim() { endSwitch(kTruckToFlying); }
void GamePlayManager::hideTruckToRobotAnim() { endSwitch(kTruckToRobot); }
void GamePlayManager::hideFlyingTruckToTruckAnim() { endSwitch(kFlyingToTruck); }
void GamePlayManager::hideFlyingTruckToRobotAnim() { endSwitch(kFlyingToRobot); }
void GamePlayManager::hideRobotToTruckAnim() { endSwitch(kRobotToTruck); }
void GamePlayManager::hideRobotToFlyingTruckAnim() { endSwitch(kRobotToFlying); }

}  // namespace rr
