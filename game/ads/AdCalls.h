#pragma once
// The game's ad manager: one component in the start-up scene that survives every scene load.
// It checks the connection, gathers consent, starts both ad networks (retrying a failed start),
// tells the start-up screen whether to wait for an app-open ad, and loads, shows, hides and
// reloads every ad format, falling back from the primary to the secondary network.

#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/sdk/BannerView.h"
#include "platform/sdk/FullScreenAds.h"
#include "platform/sdk/SecondaryAds.h"

namespace rr {

class ConsentController;
class Loading;
namespace sdk {
class PrimaryConsent;
class SdkModule;
}

enum class AdSizes { Banner = 0, SmartBanner = 1 };

class AdCalls : public Component {
public:
    static void reflect(Reflect<AdCalls>& r);

    static AdCalls* instance;
    // Absent: not asked to start, or the last start failed; false: start pending; true: started.
    static std::optional<bool> _isInitialized;
    static const std::vector<std::string> TestDeviceIds;

    bool initializedCalled = false;
    std::shared_ptr<sdk::InterstitialAd> interstitial1;
    std::shared_ptr<sdk::BannerView> bannerView1, bannerView2;
    std::shared_ptr<sdk::BannerView> BigBannerView;
    std::shared_ptr<sdk::RewardedAd> rewardedAd;
    std::shared_ptr<sdk::AppOpenAd> appOpenAd;
    std::string SecondaryIdAndroid;
    std::string myRewPlacementId = "Rewarded_Android";
    std::string myIntPlacementId = "Interstitial_Android";
    std::string Primary_Banner_Android1;
    std::string Primary_Banner_Android2;
    std::string Primary_Interstitial_Android;
    std::string Primary_Big_Banner_Android;
    std::string Primary_Rewarded_Android;
    std::string Primary_App_Open_ID1;
    AdSizes _bannerType = AdSizes::Banner;
    sdk::AdPosition _bannerPosition1 = sdk::AdPosition::Top;
    sdk::AdPosition _bannerPosition2 = sdk::AdPosition::Top;
    bool TestAds = false;
    bool TwoBanners = false;
    Ref<ConsentController> _consentController;
    bool isRewardedAdLoaded = false;
    bool isBigBannerLoaded = false;
    std::function<void()> successAction;
    std::function<void()> failAction;

    void awake() override;
    void start() override;
    void onDestroy() override;

    // Start-up and consent.
    void InitializeAds();
    Routine InitializeWithTimeDelay();
    void InitializePrimaryAds();
    void InitializePrimaryAdsConsent();
    void InitializeRemainingAds();
    void OpenPrivacyOptions();
    void OpenAdInspector();
    void OnInitializationComplete();
    void OnInitializationFailed(sdk::SecondaryInitError error, const std::string& message);
    void OnAppStateChanged(sdk::AppState state);
    // The user's own answer on a consent or privacy options form, of this run or an earlier one;
    // none where no form was answered (a region that asks for none).
    std::optional<bool> usersConsentAnswer() const;
    // Whether the user's region asks for a way to change the consent (the privacy options form).
    bool privacyOptionsRequired() const;

    // Banners and the medium rectangle.
    void RequestBanner1();
    void RequestBanner2();
    void ShowBanner();
    void RemoveBanner();
    void RequestBigBanner();
    void BigBannerAdLoaded();
    void showBigBanner();
    void hideBigBanner();

    // Interstitial, rewarded, app-open.
    void RequestInterstitial1();
    void showInterstitial();
    void CreateAndLoadRewardedAd();
    void ShowRewardedAd(std::function<void()> Success, std::function<void()> Fail);
    void LoadAppOpenAd();
    void RegisterEventHandlers(const std::shared_ptr<sdk::AppOpenAd>& ad);
    void ShowAppOpenAd();
    bool IsAppOpenAdAvailable() const;

    // The secondary network and its listener.
    void loadSecondaryInterstitial();
    void loadSecondaryRewarded();
    void showSecondaryInterstitial();
    void OnSecondaryAdLoaded(const std::string& placementId);
    void OnSecondaryAdFailedToLoad(const std::string& placementId, sdk::SecondaryLoadError error,
                                   const std::string& message);
    void OnSecondaryShowFailure(const std::string& placementId, sdk::SecondaryShowError error,
                                const std::string& message);
    void OnSecondaryShowStart(const std::string& placementId);
    void OnSecondaryShowClick(const std::string& placementId);
    void OnSecondaryShowComplete(const std::string& placementId, sdk::ShowCompletionState completionState);

private:
    sdk::SdkModule& sdks() const;
    sdk::PrimaryConsent& consentFlow() const;
    // Wraps an SDK callback: it runs only while this manager lives, as a guarded engine call.
    template <class... A>
    std::function<void(A...)> callback(const char* what, std::type_identity_t<std::function<void(AdCalls&, A...)>> body);
    Loading* startupScreen() const;
    void runPrimaryStartFollowUp();
    void delayedStart();
    Routine goOnWithoutStart();
    void passConsentAnswer();
    sdk::SecondaryLoadListener loadListener();
    sdk::SecondaryShowListener showListener();

    bool consentAsked_ = false;      // consent gathering has run in this run
    bool patienceStarted_ = false;   // the start-up screen's wait for a start is bounded
    bool rewardedOnScreen_ = false;  // rewardedAd is on screen, so its refusal to show is no expiry
};

}  // namespace rr
