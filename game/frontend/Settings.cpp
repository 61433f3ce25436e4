#include "game/frontend/Settings.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

#include "game/ads/AdCalls.h"
#include "game/state/Cash.h"
#include "game/state/GameConstants.h"
#include "platform/components/AudioSource.h"
#include "platform/components/Slider.h"
#include "platform/components/Text.h"
#include "platform/engine/Engine.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/vehicles/VehicleControllerSettings.h"

namespace rr {

namespace {
constexpr float kVideoReward = 200.0f;
constexpr float kRewardReloadDelay = 2.0f;
constexpr int kSteeringWheel = 2;
constexpr int kTilt = 3;
constexpr const char* kMusicTag = "Music";

void payVideoReward(PreferenceStore& prefs) {
    prefs.setFloat(GameConstants::currency, storedCash(prefs) + kVideoReward);
    prefs.save();
}

void mark(const std::vector<Ref<GameObject>>& pair, bool active) {
    pair[0]->setActive(!active);
    pair[1]->setActive(active);
}
}  // namespace

void Settings::reflect(Reflect<Settings>& r) {
    r.field("isGP", &Settings::isGP)
        .field("settingsPanel", &Settings::settingsPanel)
        .field("confirmPanel", &Settings::confirmPanel)
        .field("PPV", &Settings::PPV)
        .field("soundBtns", &Settings::soundBtns)
        .field("graphicsBtns", &Settings::graphicsBtns)
        .field("LRBtn", &Settings::LRBtn)
        .field("steerBtn", &Settings::steerBtn)
        .field("tiltBtn", &Settings::tiltBtn)
        .field("rewardText", &Settings::rewardText)
        .field("playerCurrency", &Settings::playerCurrency)
        .field("privacyOptionsBtn", &Settings::privacyOptionsBtn)
        .field("musicSlider", &Settings::musicSlider)
        .field("effectsSlider", &Settings::effectsSlider)
        .op("toggleSettingsScreen", &Settings::toggleSettingsScreen)
        .op("toggleSound", &Settings::toggleSound)
        .op("toggleShadows", &Settings::toggleShadows)
        .op("setControlType", &Settings::setControlType)
        .op("getControlType", &Settings::getControlType)
        .op("toggleConfirmScreen", &Settings::toggleConfirmScreen)
        .op("ShowConsoliRewarded", &Settings::ShowConsoliRewarded)
        .op("testReward", &Settings::testReward)
        .op("faliure", &Settings::faliure)
        .op("loadRewardedVideo", &Settings::loadRewardedVideo)
        .op("loadRewardListener", &Settings::loadRewardListener)
        .op("OpenPrivacyOptions", &Settings::OpenPrivacyOptions)
        .op("setMusicVolume", &Settings::setMusicVolume)
        .op("setEffectsVolume", &Settings::setEffectsVolume)
        .op("changeMusicVolume", &Settings::changeMusicVolume)
        .op("changeEffectsVolume", &Settings::changeEffectsVolume);
}

std::string Settings::cashText(float cash) {
    cash = clampCash(cash);
    // Fixed notation: a large balance must not turn into "1e+06".
    if (cash == std::trunc(cash)) return fmt::format("{:.0f}", cash);
    return fmt::format("{}", cash);
}

const std::string& CashText::of(float cash) {
    uint32_t bits;
    std::memcpy(&bits, &cash, sizeof bits);
    return memo_.of(bits, [cash] { return Settings::cashText(cash); });
}

std::string Settings::validate() const {
    const std::pair<const char*, const std::vector<Ref<GameObject>>*> pairs[] = {
        {"soundBtns", &soundBtns}, {"graphicsBtns", &graphicsBtns}, {"LRBtn", &LRBtn},
        {"steerBtn", &steerBtn},   {"tiltBtn", &tiltBtn}};
    for (const auto& [name, list] : pairs)
        if (list->size() != 2) return fmt::format("{}: needs a pair of objects, not {}", name, list->size());
    return {};
}

// Every panel re-applies the saved choices, so the music follows them after each scene load.
void Settings::start() {
    PreferenceStore& prefs = engine().prefs();
    toggleSound(prefs.getInt(GameConstants::isSoundActive, 1) == 1);
    toggleShadows(prefs.getInt(GameConstants::isShadowActive, 1) == 1);
    getControlType();
    showPrivacyOptionsButton();
    applyVolumes();
}

namespace {
float storedVolume(PreferenceStore& prefs, const std::string& key) {
    const float v = prefs.getFloat(key, 1.0f);
    // A damaged or hand-edited store must not turn the sound into noise or silence by surprise.
    return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 1.0f;
}

void saveVolume(PreferenceStore& prefs, const std::string& key, float v) {
    prefs.setFloat(key, std::clamp(std::isfinite(v) ? v : 1.0f, 0.0f, 1.0f));
    prefs.save();
}
}  // namespace

void Settings::applyVolumes() {
    PreferenceStore& prefs = engine().prefs();
    AudioMix& mix = engine().audioMix();
    mix.music = storedVolume(prefs, GameConstants::musicVolume);
    mix.effects = storedVolume(prefs, GameConstants::effectsVolume);
    if (musicSlider) musicSlider->show(mix.music);
    if (effectsSlider) effectsSlider->show(mix.effects);
}

void Settings::setMusicVolume(float val) {
    saveVolume(engine().prefs(), GameConstants::musicVolume, val);
    applyVolumes();
}

void Settings::setEffectsVolume(float val) {
    saveVolume(engine().prefs(), GameConstants::effectsVolume, val);
    applyVolumes();
}

void Settings::changeMusicVolume(float by) { setMusicVolume(engine().audioMix().music + by); }

void Settings::changeEffectsVolume(float by) { setEffectsVolume(engine().audioMix().effects + by); }

void Settings::update() { playerCurrency->text = cash_.of(storedCash(engine().prefs())); }

void Settings::toggleSettingsScreen(bool val) {
    // The region's answer may have come since the scene started.
    if (val) showPrivacyOptionsButton();
    settingsPanel->setActive(val);
}

void Settings::showPrivacyOptionsButton() {
    privacyOptionsBtn->setActive(AdCalls::instance && AdCalls::instance->privacyOptionsRequired());
}

// The form is the primary network's; the ad manager applies the user's new answer.
void Settings::OpenPrivacyOptions() {
    if (AdCalls::instance) AdCalls::instance->OpenPrivacyOptions();
}

void Settings::toggleSound(bool val) {
    // Every music object: the menu's music that outlives scene loads and a scene's own. Without
    // one (a scene played on its own) there is nothing to mute.
    for (const auto& music : engine().objects())
        if (music->activeInHierarchy() && !music->isDestroyed() && music->compareTag(kMusicTag))
            if (auto* source = music->getComponent<AudioSource>()) source->mute = !val;
    PreferenceStore& prefs = engine().prefs();
    prefs.setInt(GameConstants::isSoundActive, val ? 1 : 0);
    prefs.save();
    soundBtns[0]->setActive(val);
    soundBtns[1]->setActive(!val);
}

void Settings::toggleShadows(bool val) {
    PreferenceStore& prefs = engine().prefs();
    if (!val && isGP) PPV->setActive(true);
    prefs.setInt(GameConstants::isShadowActive, val ? 1 : 0);
    prefs.save();
    graphicsBtns[0]->setActive(!val);
    graphicsBtns[1]->setActive(val);
}

void Settings::setControlType(int val) {
    // A menu panel only records the choice; the truck follows it from a gameplay panel.
    if (isGP) {
        VehicleControllerSettings& vehicle = VehicleControllerSettings::shared();
        vehicle.useTiltSteering = val == kTilt;
        vehicle.useSteeringWheel = val == kSteeringWheel;
    }
    GameConstants::activeControlType = val;
    getControlType();
}

void Settings::getControlType() {
    const int type = GameConstants::activeControlType;
    const bool wheel = type == kSteeringWheel;
    const bool tilt = type == kTilt;
    mark(LRBtn, !wheel && !tilt);
    mark(steerBtn, wheel);
    mark(tiltBtn, tilt);
}

void Settings::toggleConfirmScreen(bool val) { confirmPanel->setActive(val); }

void Settings::ShowConsoliRewarded() {
    // A scene played without the start-up scene has no ad manager: no video to offer.
    if (!AdCalls::instance) {
        faliure();
        return;
    }
    // The answer may come after this panel's scene is gone: the player is paid all the same.
    const Ref<Settings> self(this);
    Engine* game = &engine();
    AdCalls::instance->ShowRewardedAd(
        [self, game] {
            if (Settings* panel = self.get()) panel->testReward();
            else payVideoReward(game->prefs());
        },
        [self] {
            if (Settings* panel = self.get()) panel->faliure();
        });
}

void Settings::testReward() {
    payVideoReward(engine().prefs());
    confirmPanel->setActive(false);
    loadRewardedVideo();
}

void Settings::faliure() { rewardText->text = "No Reward At the Moment Or No Internet!"; }

void Settings::loadRewardedVideo() { invoke("loadRewardListener", kRewardReloadDelay); }

// Kept for the delayed call above; the ad manager reloads the video itself.
void Settings::loadRewardListener() {}

}  // namespace rr
