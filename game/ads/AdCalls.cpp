/*
 * Runs the game's ads on two networks. Once consent permits requests both networks are started,
 * and ads are then loaded, shown and replaced after use. Interstitials and rewarded videos try the
 * primary network first and fall back to the secondary one. The networks answer later through
 * closures made by callback(), which drop an answer that comes after the manager is gone. The
 * start-up screen is told either to open the app-open ad or to go on without it, and
 * `_isInitialized` keeps a second start from overlapping the first.
 */
#include "game/ads/AdCalls.h"

#include <fmt/format.h>

#include "game/frontend/Loading.h"
#include "platform/components/ConsentController.h"
#include "platform/engine/Engine.h"
#include "platform/sdk/SdkModule.h"

namespace rr {

// Set by the first manager to wake and cleared only by that same one in onDestroy. It owns
// nothing.
AdCalls* AdCalls::instance = nullptr;
// Three states: empty when no start is under way, false while one has been asked for and not
// answered, true once the primary network has started. Being static, it outlasts the component, so
// a later manager in the same process that finds it true does not start the networks again.
std::optional<bool> AdCalls::_isInitialized;
const std::vector<std::string> AdCalls::TestDeviceIds = {"SIMULATOR", ""};

namespace {
// With TestAds set, start() writes these ids over the configured ones. The banner id serves both
// banners and the medium rectangle.
constexpr const char* kTestInterstitial = "ca-app-pub-3940256099942544/1033173712";
constexpr const char* kTestBanner = "ca-app-pub-3940256099942544/6300978111";
constexpr const char* kTestRewarded = "ca-app-pub-3940256099942544/5224354917";
constexpr const char* kTestAppOpen = "ca-app-pub-3940256099942544/9257395921";
// Real seconds the start-up screen waits for a primary start that was asked for; then it goes on
// without the app-open ad while the retries go on.
constexpr float kStartPatience = 10.0f;
}  // namespace

// The strings are the names by which members are reached from outside the class.
// runPrimaryStartFollowUp also asks for InitializeRemainingAds by string, so that name must stay
// the same in both places.
void AdCalls::reflect(Reflect<AdCalls>& r) {
    r.field("initializedCalled", &AdCalls::initializedCalled)
        .field("SecondaryIdAndroid", &AdCalls::SecondaryIdAndroid)
        .field("myRewPlacementId", &AdCalls::myRewPlacementId)
        .field("myIntPlacementId", &AdCalls::myIntPlacementId)
        .field("Primary_Banner_Android1", &AdCalls::Primary_Banner_Android1)
        .field("Primary_Banner_Android2", &AdCalls::Primary_Banner_Android2)
        .field("Primary_Interstitial_Android", &AdCalls::Primary_Interstitial_Android)
        .field("Primary_Big_Banner_Android", &AdCalls::Primary_Big_Banner_Android)
        .field("Primary_Rewarded_Android", &AdCalls::Primary_Rewarded_Android)
        .field("Primary_App_Open_ID1", &AdCalls::Primary_App_Open_ID1)
        .field("_bannerType", &AdCalls::_bannerType)
        .field("_bannerPosition1", &AdCalls::_bannerPosition1)
        .field("_bannerPosition2", &AdCalls::_bannerPosition2)
        .field("TestAds", &AdCalls::TestAds)
        .field("TwoBanners", &AdCalls::TwoBanners)
        .field("_consentController", &AdCalls::_consentController)
        .field("isRewardedAdLoaded", &AdCalls::isRewardedAdLoaded)
        .field("isBigBannerLoaded", &AdCalls::isBigBannerLoaded)
        .op("InitializeAds", &AdCalls::InitializeAds)
        .op("InitializePrimaryAds", &AdCalls::InitializePrimaryAds)
        .op("InitializePrimaryAdsConsent", &AdCalls::InitializePrimaryAdsConsent)
        .op("InitializeRemainingAds", &AdCalls::InitializeRemainingAds)
        .op("OpenPrivacyOptions", &AdCalls::OpenPrivacyOptions)
        .op("OpenAdInspector", &AdCalls::OpenAdInspector)
        .op("OnInitializationComplete", &AdCalls::OnInitializationComplete)
        .op("RequestBanner1", &AdCalls::RequestBanner1)
        .op("RequestBanner2", &AdCalls::RequestBanner2)
        .op("ShowBanner", &AdCalls::ShowBanner)
        .op("RemoveBanner", &AdCalls::RemoveBanner)
        .op("RequestBigBanner", &AdCalls::RequestBigBanner)
        .op("BigBannerAdLoaded", &AdCalls::BigBannerAdLoaded)
        .op("showBigBanner", &AdCalls::showBigBanner)
        .op("hideBigBanner", &AdCalls::hideBigBanner)
        .op("RequestInterstitial1", &AdCalls::RequestInterstitial1)
        .op("showInterstitial", &AdCalls::showInterstitial)
        .op("CreateAndLoadRewardedAd", &AdCalls::CreateAndLoadRewardedAd)
        .op("LoadAppOpenAd", &AdCalls::LoadAppOpenAd)
        .op("ShowAppOpenAd", &AdCalls::ShowAppOpenAd)
        .op("loadSecondaryInterstitial", &AdCalls::loadSecondaryInterstitial)
        .op("loadSecondaryRewarded", &AdCalls::loadSecondaryRewarded)
        .op("showSecondaryInterstitial", &AdCalls::showSecondaryInterstitial);
}

// Throws where a pointer would be null, so callers use the result unchecked. showInterstitial,
// showSecondaryInterstitial and ShowRewardedAd catch the exception and log it.
sdk::SdkModule& AdCalls::sdks() const {
    auto* module = engine().module<sdk::SdkModule>();
    if (!module) throw std::runtime_error("the game runs without its ad networks");
    return *module;
}

// The consent as the primary network keeps it: it outlives the start-up scene's component.
sdk::PrimaryConsent& AdCalls::consentFlow() const { return sdks().primary().consent(); }

// Wraps `body` for a network that may answer at any later time. The closure holds a Ref, looks the
// manager up when it is called, and runs the body through guarded() with `what` as its label.
// `what` is kept as a bare pointer, so pass a string literal. type_identity_t keeps the body out
// of template deduction: callers name the argument types, as in callback<const std::string&>, and
// can then pass a plain lambda.
template <class... A>
std::function<void(A...)> AdCalls::callback(const char* what, std::type_identity_t<std::function<void(AdCalls&, A...)>> body) {
    Ref<AdCalls> self(this);
    return [self, what, body = std::move(body)](A... args) {
        AdCalls* me = self.get();
        if (!me) return;  // the answer came after this manager was destroyed
        me->engine().guarded(me, what, [&] { body(*me, args...); });
    };
}

Loading* AdCalls::startupScreen() const {
    // The start-up screen may be gone by the time the networks answer.
    return engine().findObjectOfType<Loading>();
}

// ---- life -------------------------------------------------------------------------------------

void AdCalls::awake() {
    engine().dontDestroyOnLoad(&gameObject());
    // A duplicate leaves before it touches `instance` or the consent component, and onDestroy
    // compares against `this`, so its destruction leaves the first manager registered.
    if (instance) {
        engine().destroy(&gameObject());  // the first ad manager stays the only one
        return;
    }
    instance = this;
    // The consent component goes on with the ad manager: a form answered after the start-up scene
    // is gone still reaches the game, and the privacy options form can be opened from any screen.
    if (_consentController) engine().dontDestroyOnLoad(&_consentController->gameObject());
}

void AdCalls::start() {
    // The ids are replaced before anything can start a network, because each request reads these
    // fields at the moment it is made.
    if (TestAds) {
        Primary_Interstitial_Android = kTestInterstitial;
        Primary_Banner_Android1 = kTestBanner;
        Primary_Banner_Android2 = kTestBanner;
        Primary_Big_Banner_Android = kTestBanner;
        Primary_Rewarded_Android = kTestRewarded;
        Primary_App_Open_ID1 = kTestAppOpen;
    }
    if (engine().platform().isOnline()) {
        InitializeAds();
        return;
    }
    // Offline, the routine goes on looking for a connection in the background while the start-up
    // screen is released at once.
    startRoutine(InitializeWithTimeDelay());
    if (Loading* loading = startupScreen()) loading->StartWithoutOpenAd();
}

void AdCalls::onDestroy() {
    // The app-state handler is never subscribed (an app-open ad must not cover a return to play),
    // so there is nothing to remove from the network's notifications.
    if (instance == this) instance = nullptr;
}

// ---- start-up and consent ---------------------------------------------------------------------

void AdCalls::InitializeAds() {
    // These settings are made before InitializePrimaryAds below can start the network.
    sdk::PrimaryAds& primary = sdks().primary();
    primary.setIosAppPauseOnBackground(true);
    primary.setRaiseAdEventsOnMainThread(true);
    primary.setRequestConfiguration({TestDeviceIds});
    // From here on delayedStart goes straight to InitializePrimaryAds and does not gather consent
    // a second time.
    consentAsked_ = true;
    // Where requests are already permitted the networks start without waiting for the gathering.
    // The gathering still runs, and its own call to InitializePrimaryAds returns at the guard
    // while that start is pending or done.
    if (_consentController->canRequestAds()) InitializePrimaryAds();
    InitializePrimaryAdsConsent();
}

void AdCalls::InitializePrimaryAdsConsent() {
    log().info("Gathering the user's consent.");
    // An error is logged but does not decide anything: canRequestAds is asked either way, so a
    // consent that already permits requests still starts the networks.
    _consentController->gatherConsent(callback<std::optional<std::string>>(
        "consent gathered", [](AdCalls& me, std::optional<std::string> error) {
            if (error)
                me.log().error("Failed to gather consent with error: " + *error);
            else
                me.log().info(fmt::format("Consent status: {}", sdk::consentStatusName(me._consentController->consentStatus())));
            // Comes before InitializePrimaryAds, so that when this answer is what permits the
            // start, the secondary network has the record before it is initialized.
            me.passConsentAnswer();
            // Without permission the screen is released here only if no start was made. A start
            // that is pending or done reaches the screen through its own answer or through
            // goOnWithoutStart.
            if (me._consentController->canRequestAds()) {
                me.InitializePrimaryAds();
            } else if (!_isInitialized.has_value()) {
                // No ads may be requested: the start-up screen goes on to the main menu without
                // waiting for an app-open ad, as it does when there is no connection.
                if (Loading* loading = me.startupScreen()) loading->StartWithoutOpenAd();
            }
        }));
}

void AdCalls::InitializePrimaryAds() {
    // Tests whether there is a value, not what it is: both a pending start (false) and a finished
    // one (true) return here. That lets the consent, privacy and retry paths all call this method
    // freely.
    if (_isInitialized.has_value()) return;
    // Where the user's region asks for consent, no network starts, and so no ad is requested,
    // before the user has answered.
    if (!consentFlow().canRequestAds()) {
        log().info("The ad networks wait for the user's consent.");
        return;
    }
    // Set before initialize() is called, so that a further call made before the answer returns at
    // the guard above.
    _isInitialized = false;
    log().info("Initializing the primary ad network.");
    // The patience runs once per manager, from the first attempt made while the start-up screen
    // exists, and retries do not extend it. If the first attempt fails after 2 s, the retry comes
    // at about 7 s, and without a success the screen still goes on at 10 s.
    if (!patienceStarted_ && startupScreen()) {
        patienceStarted_ = true;
        startRoutine(goOnWithoutStart());
    }
    sdk::SdkModule& s = sdks();
    s.primary().initialize(callback<std::optional<sdk::InitializationStatus>>(
        "primary start", [](AdCalls& me, std::optional<sdk::InitializationStatus> status) {
            if (!status) {
                me.log().error("Primary ad network initialization failed.");
                // Back to empty, or the retry five seconds later would return at the guard in
                // InitializePrimaryAds.
                _isInitialized.reset();
                me.startRoutine(me.InitializeWithTimeDelay());
                return;
            }
            me.log().info("Primary ad network initialization complete.");
            // The follow-up is wrapped in callback() again, since the manager may be gone by the
            // time the main thread runs it.
            me.sdks().primary().runOnMainThread(
                me.callback<>("primary start follow-up", [](AdCalls& m) { m.runPrimaryStartFollowUp(); }));
            if (Loading* loading = me.startupScreen()) loading->StartOpenAd();
            _isInitialized = true;
        }));
    // The secondary network starts beside the primary one and does not wait for it. Its success
    // loads its two placements, its failure is only logged, and neither changes `_isInitialized`.
    s.secondary().initialize(SecondaryIdAndroid, TestAds,
                             {callback<>("secondary start", [](AdCalls& me) { me.OnInitializationComplete(); }),
                              callback<sdk::SecondaryInitError, const std::string&>(
                                  "secondary start", [](AdCalls& me, sdk::SecondaryInitError e, const std::string& m) {
                                      me.OnInitializationFailed(e, m);
                                  })});
}

// The rewarded and app-open ads are requested right away; the interstitial, the banners and the
// medium rectangle follow seven seconds later through InitializeRemainingAds.
void AdCalls::runPrimaryStartFollowUp() {
    CreateAndLoadRewardedAd();
    LoadAppOpenAd();
    invoke("InitializeRemainingAds", 7.0f);
}

Routine AdCalls::InitializeWithTimeDelay() {
    // At most one delayed start waits at a time; a second routine ends at once.
    if (!initializedCalled) {
        initializedCalled = true;
        co_await WaitRealSeconds{5.0f};
        // Cleared before delayedStart, which starts this routine again when the device is still
        // offline. With the flag still set, that new routine would end at once and the retries
        // would stop.
        initializedCalled = false;
        delayedStart();
    } else {
        co_await WaitRealSeconds{0.0f};
    }
}

// A launch without a connection gathers consent first once the device is online, as an online
// launch does; after that, a delayed start is the retry of a failed one.
void AdCalls::delayedStart() {
    if (consentAsked_) return InitializePrimaryAds();
    // Each offline pass starts a fresh routine, so the connection is looked for about every five
    // seconds until it is there.
    if (!engine().platform().isOnline()) return startRoutine(InitializeWithTimeDelay());
    InitializeAds();
}

Routine AdCalls::goOnWithoutStart() {
    // The screen is looked up after the wait and not before, because it may go away during those
    // ten seconds.
    co_await WaitRealSeconds{kStartPatience};
    Loading* loading = startupScreen();
    // An empty optional does not equal true, so a start that failed and one still pending both let
    // the screen go on. It is left alone if the network has started, if it is gone, or if it was
    // already told to go on.
    if (_isInitialized == true || !loading || loading->toldToGoOn()) co_return;
    log().info("The primary ad network has not started: the start-up screen goes on without the app-open ad.");
    loading->StartWithoutOpenAd();
}

std::optional<bool> AdCalls::usersConsentAnswer() const { return consentFlow().adsPersonalized(); }

bool AdCalls::privacyOptionsRequired() const {
    return consentFlow().privacyOptionsRequirement() == sdk::PrivacyOptionsRequirement::Required;
}

// The secondary network hears the user's own answer, whatever the privacy panel accepted for them.
void AdCalls::passConsentAnswer() {
    const std::optional<bool> answer = usersConsentAnswer();
    // No answer is not the same as a refusal: an empty optional sends nothing, while false sends a
    // record with consent set to false.
    if (!answer) return;
    sdk::MetaData record{"gdpr", {}};
    record.set("consent", *answer);
    sdks().secondary().setMetaData(record);
}

void AdCalls::InitializeRemainingAds() {
    RequestInterstitial1();
    RequestBanner1();
    RequestBigBanner();
    if (TwoBanners) RequestBanner2();
}

// The first load of both placements. After that, OnSecondaryShowComplete loads again whichever one
// was shown.
void AdCalls::OnInitializationComplete() {
    loadSecondaryInterstitial();
    loadSecondaryRewarded();
    log().info("Secondary ad network initialization complete.");
}

void AdCalls::OnInitializationFailed(sdk::SecondaryInitError, const std::string& message) {
    log().info("Secondary ad network initialization failed: " + message);
}

void AdCalls::OpenPrivacyOptions() {
    auto done = callback<std::optional<std::string>>("privacy options", [](AdCalls& me, std::optional<std::string> error) {
        if (error)
            me.log().error("Failed to show consent privacy form with error: " + *error);
        else
            me.log().info("Privacy form opened successfully.");
        // The answer applies at once: the secondary network hears it, and a start that waited
        // for consent goes ahead.
        me.passConsentAnswer();
        // If the networks have started, or are starting, this returns at the guard, so a changed
        // answer does not start them twice.
        if (me.consentFlow().canRequestAds()) me.InitializePrimaryAds();
    });
    _consentController->showPrivacyOptionsForm(std::move(done));
}

void AdCalls::OpenAdInspector() {
    log().info("Opening ad Inspector.");
    sdks().primary().openAdInspector(
        callback<std::optional<sdk::AdError>>("ad inspector", [](AdCalls& me, std::optional<sdk::AdError> error) {
            if (error)
                me.log().info("Ad Inspector failed to open with error: " + error->toString());
            else
                me.log().info("Ad Inspector opened successfully.");
        }));
}

void AdCalls::OnAppStateChanged(sdk::AppState state) {
    log().info(std::string("App State is ") + (state == sdk::AppState::Foreground ? "Foreground" : "Background"));
    sdks().primary().runOnMainThread(callback<>("app state", [state](AdCalls& me) {
        if (state == sdk::AppState::Foreground && me.IsAppOpenAdAvailable()) me.ShowAppOpenAd();
    }));
}

// ---- banners and the medium rectangle ----------------------------------------------------------

namespace {
// Every type but SmartBanner gets the standard banner size, and so would a value newly added to
// AdSizes.
sdk::AdSize bannerSize(AdSizes type) {
    return type == AdSizes::SmartBanner ? sdk::AdSize::smartBanner() : sdk::AdSize::banner();
}
}  // namespace

void AdCalls::RequestBanner1() {
    log().info("Banner Ad 1 Req");
    bannerView1 = sdk::BannerView::create(sdks().primary(), Primary_Banner_Android1, bannerSize(_bannerType), _bannerPosition1);
    bannerView1->loadAd({});
}

void AdCalls::RequestBanner2() {
    log().info("Banner Ad 2 Req");
    bannerView2 = sdk::BannerView::create(sdks().primary(), Primary_Banner_Android2, bannerSize(_bannerType), _bannerPosition2);
    bannerView2->loadAd({});
}

// Showing means creating and loading new views, since RemoveBanner destroys the views and does not
// merely hide them.
void AdCalls::ShowBanner() {
    RequestBanner1();
    if (TwoBanners) RequestBanner2();
}

void AdCalls::RemoveBanner() {
    try {
        if (bannerView1) bannerView1->destroy();
        if (bannerView2) bannerView2->destroy();
    } catch (const std::exception& e) {
        log().info(e.what());
    }
}

void AdCalls::RequestBigBanner() {
    log().info("Big Banner Ad Req");
    BigBannerView = sdk::BannerView::create(sdks().primary(), Primary_Big_Banner_Android, sdk::AdSize::mediumRectangle(),
                                            sdk::AdPosition::BottomLeft);
    // The handler is set before loadAd, so it is in place however soon the answer comes.
    BigBannerView->onBannerAdLoaded = callback<>("medium rectangle loaded", [](AdCalls& me) { me.BigBannerAdLoaded(); });
    BigBannerView->loadAd({});
}

// Loading only prepares the medium rectangle: it is hidden at once and appears when showBigBanner
// is called. Until the flag is set here, showBigBanner and hideBigBanner do nothing.
void AdCalls::BigBannerAdLoaded() {
    log().info("Big Banner Ad Loaded");
    if (BigBannerView) BigBannerView->hide();
    isBigBannerLoaded = true;
}

void AdCalls::showBigBanner() {
    if (isBigBannerLoaded && BigBannerView) BigBannerView->show();
}

void AdCalls::hideBigBanner() {
    if (isBigBannerLoaded && BigBannerView) BigBannerView->hide();
}

// ---- interstitial ------------------------------------------------------------------------------

void AdCalls::RequestInterstitial1() {
    const std::string adUnitId = Primary_Interstitial_Android;
    // The old ad goes before the new load is asked for. Until the answer comes `interstitial1` is
    // empty, and showInterstitial takes its secondary path.
    if (interstitial1) {
        interstitial1->destroy();
        interstitial1.reset();
    }
    log().info("Loading the interstitial ad1.");
    sdk::InterstitialAd::load(
        sdks().primary(), adUnitId, {},
        callback<std::shared_ptr<sdk::InterstitialAd>, std::optional<sdk::AdError>>(
            "interstitial loaded", [](AdCalls& me, std::shared_ptr<sdk::InterstitialAd> ad, std::optional<sdk::AdError> error) {
                // A missing ad counts as a failure even without an error. `interstitial1` then
                // stays empty, and the next showInterstitial makes a new request.
                if (error || !ad) {
                    me.log().error("interstitial ad1 failed to load an ad with error : " +
                                   (error ? error->toString() : std::string("no ad")));
                    return;
                }
                me.log().info("Interstitial ad1 loaded with response : " + ad->adUnitId());
                me.interstitial1 = ad;
                // The handler reaches the manager through callback() and does not capture `ad`; an
                // ad holding a shared pointer to itself would never be freed. Closing one
                // interstitial requests the next.
                ad->onAdFullScreenContentClosed = me.callback<>("interstitial closed", [](AdCalls& m) {
                    m.log().info("Interstitial ad1 full screen content closed.");
                    m.RequestInterstitial1();
                });
            }));
}

void AdCalls::showInterstitial() {
    try {
        // Having an ad is not enough: whether it can still be shown is asked at the moment of
        // showing.
        if (interstitial1 && interstitial1->canShowAd()) {
            interstitial1->show();
            return;
        }
        sdk::SecondaryAds& secondary = sdks().secondary();
        if (secondary.isInitialized()) {
            secondary.show(myIntPlacementId, showListener());
        } else {
            log().info("No Interstital was Loaded");
            loadSecondaryInterstitial();
        }
        // Reached whether or not the secondary network had started: the primary one is asked for a
        // new ad in place of the missing or unusable one, ready for a later call.
        RequestInterstitial1();
        log().info("The primary interstitial was not loaded.");
    } catch (const std::exception& e) {
        log().info(e.what());
    }
}

// Goes past the primary network altogether. Unlike showInterstitial, it requests no load when the
// secondary network has not started.
void AdCalls::showSecondaryInterstitial() {
    try {
        sdk::SecondaryAds& secondary = sdks().secondary();
        if (!secondary.isInitialized()) return;
        log().info("Showing the secondary interstitial of " + SecondaryIdAndroid);
        secondary.show(myIntPlacementId, showListener());
    } catch (const std::exception& e) {
        log().info(e.what());
    }
}

// ---- rewarded ----------------------------------------------------------------------------------

void AdCalls::CreateAndLoadRewardedAd() {
    // `isRewardedAdLoaded` is left as it was. After a close it therefore stays true while
    // `rewardedAd` is empty, and ShowRewardedAd shows nothing in that gap instead of turning to
    // the secondary network. The load's answer then settles the flag.
    if (rewardedAd) {
        rewardedAd->destroy();
        rewardedAd.reset();
    }
    // The close handler comes through here, which is how the on-screen mark is taken down after a
    // normal show.
    rewardedOnScreen_ = false;
    log().info("Loading the rewarded ad.");
    sdk::RewardedAd::load(
        sdks().primary(), Primary_Rewarded_Android, {},
        callback<std::shared_ptr<sdk::RewardedAd>, std::optional<sdk::AdError>>(
            "rewarded loaded", [](AdCalls& me, std::shared_ptr<sdk::RewardedAd> ad, std::optional<sdk::AdError> error) {
                if (error || !ad) {
                    me.log().error("Rewarded ad failed to load an ad with error : " +
                                   (error ? error->toString() : std::string("no ad")));
                    // With the flag down, later offers go to the secondary network.
                    me.isRewardedAdLoaded = false;
                    return;
                }
                me.log().info("Rewarded ad loaded with response : " + ad->adUnitId());
                me.rewardedAd = ad;
                me.isRewardedAdLoaded = true;
                ad->onAdFullScreenContentClosed = me.callback<>("rewarded closed", [](AdCalls& m) {
                    m.CreateAndLoadRewardedAd();
                    m.log().info("Rewarded ad full screen content closed.");
                });
                ad->onAdFullScreenContentFailed =
                    me.callback<const sdk::AdError&>("rewarded show failed", [](AdCalls& m, const sdk::AdError& e) {
                        // Nothing is loaded here. With the mark down, an ad that can no longer be
                        // shown counts as expired at the next ShowRewardedAd, which then replaces
                        // it.
                        m.rewardedOnScreen_ = false;
                        m.log().error("Rewarded ad failed to open full screen content with error : " + e.toString());
                    });
            }));
}

void AdCalls::ShowRewardedAd(std::function<void()> Success, std::function<void()> Fail) {
    // Kept in members because the reward arrives later and from either network. A new call
    // replaces both actions, even if an earlier offer has not been answered.
    successAction = std::move(Success);
    failAction = std::move(Fail);
    log().info("Adcall Show Rewarded Video Called");
    try {
        // A loaded ad that can no longer be shown, and is not on screen, has expired: it is
        // dropped and a new one requested, and this offer goes on as one without an ad.
        if (isRewardedAdLoaded && rewardedAd && !rewardedAd->canShowAd() && !rewardedOnScreen_) {
            log().info("The rewarded ad has expired; loading a new one.");
            CreateAndLoadRewardedAd();
            // CreateAndLoadRewardedAd does not lower the flag itself. Left up, it would send this
            // offer into the branch below, which finds no ad and returns without trying the
            // secondary network.
            isRewardedAdLoaded = false;
        }
        if (isRewardedAdLoaded) {
            // Between a close and the next load's answer there is no ad: nothing is shown.
            if (rewardedAd && rewardedAd->canShowAd()) {
                // Marked before show(), so that another call while the ad is up does not take it
                // for an expired one and destroy it.
                rewardedOnScreen_ = true;
                // Drops a late reward as callback() does, through a Ref and guarded(). The success
                // action hangs on the reward and not on the close, so an ad closed without a
                // reward runs nothing.
                rewardedAd->show([self = Ref<AdCalls>(this)](const sdk::Reward&) {
                    if (AdCalls* me = self.get())
                        me->engine().guarded(me, "reward earned", [me] {
                            if (me->successAction) me->successAction();
                            me->log().info("Rewarded Ad Reward Given");
                        });
                });
            }
            return;
        }
        sdk::SecondaryAds& secondary = sdks().secondary();
        // Here the primary network has no ad to offer. The secondary one pays out through
        // OnSecondaryShowComplete; the fail action runs only when that network has not started,
        // and a primary ad is then requested for a later offer.
        if (secondary.isInitialized()) {
            secondary.show(myRewPlacementId, showListener());
        } else {
            if (failAction) failAction();
            CreateAndLoadRewardedAd();
        }
    } catch (const std::exception& e) {
        log().info(e.what());
        log().info("Inside Show Rewarded Exception");
    }
}

// ---- app-open ----------------------------------------------------------------------------------

void AdCalls::LoadAppOpenAd() {
    // The old ad is dropped first, so IsAppOpenAdAvailable answers false until the new one
    // arrives.
    if (appOpenAd) {
        appOpenAd->destroy();
        appOpenAd.reset();
    }
    log().info("Loading the app open ad.");
    sdk::AppOpenAd::load(
        sdks().primary(), Primary_App_Open_ID1, sdk::AdOrientation::LandscapeLeft, {},
        callback<std::shared_ptr<sdk::AppOpenAd>, std::optional<sdk::AdError>>(
            "app open loaded", [](AdCalls& me, std::shared_ptr<sdk::AppOpenAd> ad, std::optional<sdk::AdError> error) {
                if (error || !ad) {
                    me.log().error("app open ad failed to load an ad with error : " +
                                   (error ? error->toString() : std::string("no ad")));
                    return;
                }
                me.log().info("App open ad loaded with response : " + ad->adUnitId());
                me.appOpenAd = ad;
                me.RegisterEventHandlers(ad);
            }));
}

// A close loads the next ad. A failed show is only logged, and the ad is replaced when
// ShowAppOpenAd next finds that it cannot be shown.
void AdCalls::RegisterEventHandlers(const std::shared_ptr<sdk::AppOpenAd>& ad) {
    ad->onAdFullScreenContentClosed = callback<>("app open closed", [](AdCalls& me) {
        me.log().info("App open ad full screen content closed.");
        me.LoadAppOpenAd();
    });
    ad->onAdFullScreenContentFailed = callback<const sdk::AdError&>("app open failed", [](AdCalls& me, const sdk::AdError& e) {
        me.log().error("App open ad failed to open full screen content with error : " + e.toString());
    });
}

void AdCalls::ShowAppOpenAd() {
    if (appOpenAd && appOpenAd->canShowAd()) {
        log().info("Showing app open ad.");
        appOpenAd->show();
        return;
    }
    log().error("App open ad is not ready yet.");
    // This load serves a later call: its answer stores the ad but does not show it.
    LoadAppOpenAd();
}

bool AdCalls::IsAppOpenAdAvailable() const { return appOpenAd && appOpenAd->canShowAd(); }

// ---- the secondary network ---------------------------------------------------------------------

sdk::SecondaryLoadListener AdCalls::loadListener() {
    return {callback<const std::string&>("secondary loaded", [](AdCalls& me, const std::string& id) { me.OnSecondaryAdLoaded(id); }),
            callback<const std::string&, sdk::SecondaryLoadError, const std::string&>(
                "secondary load failed", [](AdCalls& me, const std::string& id, sdk::SecondaryLoadError e, const std::string& m) {
                    me.OnSecondaryAdFailedToLoad(id, e, m);
                })};
}

// One listener serves both placements, and the id in each call tells them apart. The callbacks go
// by position (start, click, complete, failed), and start and click have the same type, so
// swapping those two would still compile.
sdk::SecondaryShowListener AdCalls::showListener() {
    return {callback<const std::string&>("secondary show start", [](AdCalls& me, const std::string& id) { me.OnSecondaryShowStart(id); }),
            callback<const std::string&>("secondary show click", [](AdCalls& me, const std::string& id) { me.OnSecondaryShowClick(id); }),
            callback<const std::string&, sdk::ShowCompletionState>(
                "secondary show complete",
                [](AdCalls& me, const std::string& id, sdk::ShowCompletionState s) { me.OnSecondaryShowComplete(id, s); }),
            callback<const std::string&, sdk::SecondaryShowError, const std::string&>(
                "secondary show failed", [](AdCalls& me, const std::string& id, sdk::SecondaryShowError e, const std::string& m) {
                    me.OnSecondaryShowFailure(id, e, m);
                })};
}

void AdCalls::loadSecondaryInterstitial() { sdks().secondary().load(myIntPlacementId, loadListener()); }
void AdCalls::loadSecondaryRewarded() { sdks().secondary().load(myRewPlacementId, loadListener()); }

void AdCalls::OnSecondaryAdLoaded(const std::string& placementId) { log().info("Secondary ad loaded: " + placementId); }

void AdCalls::OnSecondaryAdFailedToLoad(const std::string& placementId, sdk::SecondaryLoadError,
                                        const std::string& message) {
    log().info(fmt::format("Secondary ad {} failed to load: {}", placementId, message));
}

void AdCalls::OnSecondaryShowFailure(const std::string& placementId, sdk::SecondaryShowError, const std::string& message) {
    log().info(fmt::format("Secondary ad {} failed to show: {}", placementId, message));
}

void AdCalls::OnSecondaryShowStart(const std::string& placementId) { log().info("Secondary ad show started: " + placementId); }
void AdCalls::OnSecondaryShowClick(const std::string& placementId) { log().info("Secondary ad clicked: " + placementId); }

// A finished show loads its own placement again, so each network use prepares the next one.
void AdCalls::OnSecondaryShowComplete(const std::string& placementId, sdk::ShowCompletionState) {
    // A skipped rewarded video still rewards: the completion state is not looked at.
    if (placementId == myIntPlacementId) {
        loadSecondaryInterstitial();
    } else if (placementId == myRewPlacementId) {
        // Runs the action stored by the latest ShowRewardedAd. The test of the id keeps the end of
        // an interstitial from paying out a reward.
        if (successAction) successAction();
        loadSecondaryRewarded();
    }
    log().info("Secondary ad show complete: " + placementId);
}

}  // namespace rr
