#include "game/ads/WyxAdHandler.h"

#include "game/ads/AdCalls.h"
#include "game/analytics/Analytics.h"
#include "game/state/GameConstants.h"
#include "platform/engine/Engine.h"
#include "platform/sdk/SecondaryAds.h"

namespace rr {

namespace {
sdk::SecondaryAds* secondaryNetwork = nullptr;

// Every placement goes to the one ad manager; without one (a scene played on its own) nothing happens.
template <class F>
void forward(F&& call) {
    if (AdCalls::instance) call(*AdCalls::instance);
}

void handOn(bool consent) {
    sdk::MetaData record{"gdpr", {}};
    record.set("consent", consent);
    if (secondaryNetwork) secondaryNetwork->setMetaData(record);
}

// Analytics starts with the first consent of the run, once.
void noteConsentOfRun() {
    if (GameConstants::firstTimeCheck) return;
    GameConstants::firstTimeCheck = true;
    Analytics::initialize(true);
}
}  // namespace

void WyxAdHandler::attach(sdk::SecondaryAds* secondary) { secondaryNetwork = secondary; }

void WyxAdHandler::initializeSDK(bool consent) {
    if (GameConstants::firstTimeCheck) return;
    // An acceptance on the user's behalf never outweighs a decline of the consent form.
    if (AdCalls::instance)
        if (const std::optional<bool> answer = AdCalls::instance->usersConsentAnswer()) consent = consent && *answer;
    handOn(consent);
    noteConsentOfRun();
}

void WyxAdHandler::passUsersAnswer(bool consent) {
    handOn(consent);
    noteConsentOfRun();
}

void WyxAdHandler::RunOnStart(Engine& engine) {
    engine.onQuit([&engine] { Quit(engine); });
}

void WyxAdHandler::Quit(Engine& engine) { Analytics::LogEvent("GameExitted", engine.sceneName(), 1); }

void WyxAdHandler::ShowOpenAd() { forward([](AdCalls& a) { a.ShowAppOpenAd(); }); }
void WyxAdHandler::showPlayButtonInterstitial() { forward([](AdCalls& a) { a.showInterstitial(); }); }
void WyxAdHandler::showSuccessInterstitial() { forward([](AdCalls& a) { a.showInterstitial(); }); }
void WyxAdHandler::showFailureInterstitial() { forward([](AdCalls& a) { a.showInterstitial(); }); }
void WyxAdHandler::showPauseInterstitial() { forward([](AdCalls& a) { a.showInterstitial(); }); }
void WyxAdHandler::showExitInterstitial() { forward([](AdCalls& a) { a.showInterstitial(); }); }
void WyxAdHandler::showMREC() { forward([](AdCalls& a) { a.showBigBanner(); }); }
void WyxAdHandler::hideMREC() { forward([](AdCalls& a) { a.hideBigBanner(); }); }
void WyxAdHandler::hideBanner() { forward([](AdCalls& a) { a.RemoveBanner(); }); }

// These three have never been wired to an ad; rewarded videos go to the ad manager directly.
void WyxAdHandler::showBanner() {}
void WyxAdHandler::loadRewaredVideo() {}
void WyxAdHandler::showRewardedVideo() {}

}  // namespace rr
