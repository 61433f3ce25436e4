#include "game/frontend/MainMenu.h"

#include "game/ads/WyxAdHandler.h"
#include "game/frontend/SceneNames.h"
#include "game/state/GameConstants.h"
#include "platform/components/AudioSource.h"
#include "platform/engine/Engine.h"
#include "platform/prefs/PreferenceStore.h"

namespace rr {

namespace {
constexpr float kInterstitialDelay = 1.5f;
constexpr float kLevelSelectionDelay = 3.0f;
}  // namespace

void MainMenu::reflect(Reflect<MainMenu>& r) {
    r.field("btnSound", &MainMenu::btnSound)
        .field("exitPanel", &MainMenu::exitPanel)
        .field("loading", &MainMenu::loading)
        .op("toggleExitScreen", &MainMenu::toggleExitScreen)
        .op("YesExit", &MainMenu::YesExit)
        .op("NoResumePlay", &MainMenu::NoResumePlay)
        .op("toLevelSelection", &MainMenu::toLevelSelection)
        .op("showAd", &MainMenu::showAd)
        .op("changeScene", &MainMenu::changeScene)
        .op("toCharacterSelection", &MainMenu::toCharacterSelection)
        .op("toVehicleSelection", &MainMenu::toVehicleSelection)
        .op("RateUs", &MainMenu::RateUs)
        .op("MoreApps", &MainMenu::MoreApps)
        .op("showToast", &MainMenu::showToast);
}

void MainMenu::start() {
    // The player may come from a paused level; the menu's delays must run at normal speed.
    engine().time().setTimeScale(1.0f);
    PreferenceStore& prefs = engine().prefs();
    // Level 1 is open from the first run on; the next save that happens keeps it.
    if (!prefs.hasKey(GameConstants::unlockedLevels)) prefs.setInt(GameConstants::unlockedLevels, 1);
    engine().platform().setOrientation(ScreenOrientation::LandscapeLeft);
}

void MainMenu::update() {
    // Before the privacy consent has run, and while its panel is open, the back key stays quiet.
    if (GameConstants::policyPanelOn && engine().input().getKeyUp(Input::kBackKey)) exitPanel->setActive(true);
}

void MainMenu::toggleExitScreen(bool val) { exitPanel->setActive(val); }

void MainMenu::YesExit() { engine().quit(); }

void MainMenu::NoResumePlay() { exitPanel->setActive(false); }

void MainMenu::toLevelSelection() {
    btnSound->play();
    loading->setActive(true);
    invoke("showAd", kInterstitialDelay);
    invoke("changeScene", kLevelSelectionDelay);
    WyxAdHandler::showMREC();
}

void MainMenu::showAd() { WyxAdHandler::showPlayButtonInterstitial(); }

void MainMenu::changeScene() {
    engine().loadScene(scenes::kLevelSelection);
    WyxAdHandler::hideMREC();
}

void MainMenu::toCharacterSelection() {
    btnSound->play();
    loading->setActive(true);
    engine().loadScene(scenes::kCharacterSelection);
}

void MainMenu::toVehicleSelection() {
    btnSound->play();
    engine().loadScene(scenes::kVehicleSelection);
}

void MainMenu::RateUs() {
    btnSound->play();
    engine().openUrl(GameConstants::rateUsLink);
}

void MainMenu::MoreApps() {
    btnSound->play();
    engine().openUrl(GameConstants::moreAppsLink);
}

// The menu shows no toasts; the operation stays because content may call it by name.
void MainMenu::showToast() {}

}  // namespace rr
