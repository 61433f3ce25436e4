#pragma once
// The one place through which screens ask for ads: one operation per placement, forwarded to
// the ad manager. It also hands the privacy consent on and reports the application's exit.

namespace rr {

class Engine;
namespace sdk {
class SecondaryAds;
}

class WyxAdHandler {
public:
    // The secondary ad network of this run, which receives the consent; set by the game's set-up.
    static void attach(sdk::SecondaryAds* secondary);

    // The privacy panel's acceptance on the user's behalf: the first consent of a run is handed
    // on (narrowed by the user's answer to a consent form, if any) and starts analytics; later
    // ones in the run change nothing.
    static void initializeSDK(bool consent);
    // The user's own answer on the privacy panel: the secondary network hears each one, so the
    // latest holds; analytics starts with the first consent of the run, whichever it is.
    static void passUsersAnswer(bool consent);
    // Run once, when the application starts, after its first scene has loaded.
    static void RunOnStart(Engine& engine);
    static void Quit(Engine& engine);

    static void ShowOpenAd();
    static void showPlayButtonInterstitial();
    static void showSuccessInterstitial();
    static void showFailureInterstitial();
    static void showPauseInterstitial();
    static void showExitInterstitial();
    static void showMREC();
    static void hideMREC();
    static void hideBanner();
    static void showBanner();
    static void loadRewaredVideo();
    static void showRewardedVideo();
};

}  // namespace rr
