/*
 * Drives the simulated ads SDK through loading, showing and closing each ad format, plus its
 * start, app-state listeners and inspector. A request is answered by a later update once its
 * latency has passed, so tests alternate calls with frame(), which moves the host's clock, updates
 * the SDK and runs posted actions. Full-screen ads report through handlers that the fixture turns
 * into words in `events`, whose order is then compared. Outcomes are steered through config(),
 * changed before the step it should affect, and cross-checked against the counters kept per
 * format.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/sdk/BannerView.h"
#include "platform/sdk/FullScreenAds.h"
#include "platform/sdk/ManualSdkHost.h"
#include "platform/sdk/PrimaryAds.h"

namespace rr::sdk {
namespace {

const std::string kInterstitialUnit = "ca-app-pub-3940256099942544/1033173712";
const std::string kBannerUnit = "ca-app-pub-3940256099942544/6300978111";
const std::string kRewardedUnit = "ca-app-pub-3940256099942544/5224354917";
const std::string kAppOpenUnit = "ca-app-pub-3940256099942544/9257395921";

class PrimaryAdsTest : public ::testing::Test {
public:
    static constexpr double kLatency = 1.0;  // the default of every format

    // One engine frame, after `seconds` of real time.
    void frame(double seconds = 0) {
        host.now += seconds;
        ads->update();
        host.runPosted();
    }

    // Loads an ad and waits out its latency, so the clock is one second further on afterwards. The
    // result is null if the request failed. The callback writes to a local by reference, so the
    // answer has to come within this one frame; a format given a longer latency cannot be loaded
    // this way.
    template <class Ad>
    std::shared_ptr<Ad> loadNow(const std::string& unit) {
        std::shared_ptr<Ad> loaded;
        Ad::load(*ads, unit, AdRequest{},
                 [&](std::shared_ptr<Ad> ad, std::optional<AdError>) { loaded = ad; });
        frame(kLatency);
        return loaded;
    }

    // App-open ads take an orientation as well, so loadNow() does not fit them. The same limit of
    // one latency applies.
    std::shared_ptr<AppOpenAd> loadAppOpen() {
        std::shared_ptr<AppOpenAd> loaded;
        AppOpenAd::load(*ads, kAppOpenUnit, AdOrientation::LandscapeLeft, AdRequest{},
                        [&](std::shared_ptr<AppOpenAd> ad, std::optional<AdError>) { loaded = ad; });
        frame(kLatency);
        return loaded;
    }

    // Records the events of a full-screen ad as short words, in the order they arrive.
    void record(FullScreenAd& ad) {
        // The handlers append to the fixture's list, so an ad that was not passed to record()
        // leaves no trace there.
        ad.onAdFullScreenContentOpened = [this] { events.push_back("opened"); };
        ad.onAdFullScreenContentClosed = [this] { events.push_back("closed"); };
        ad.onAdFullScreenContentFailed = [this](const AdError& e) {
            events.push_back("failed " + std::to_string(e.code));
        };
    }

    // The host must outlive ads, which is built on it, so it is declared first and destroyed
    // after.
    ManualSdkHost host;
    std::unique_ptr<PrimaryAds> ads = std::make_unique<PrimaryAds>(host);
    std::vector<std::string> events;
};

TEST_F(PrimaryAdsTest, StartReportsNoStatusForEachConfiguredFailureThenAStatus) {
    ads->config().failingStarts = 2;
    std::vector<bool> answers;
    for (int attempt = 0; attempt < 3; ++attempt) {
        ads->initialize(
            [&](std::optional<InitializationStatus> status) { answers.push_back(status.has_value()); });
        // Half the latency must not bring an answer, and the second half must. Each attempt adds
        // one answer, so the expected size equals the attempt's index.
        frame(ads->config().startLatency / 2);
        EXPECT_EQ(answers.size(), static_cast<size_t>(attempt)) << "answered before its latency";
        frame(ads->config().startLatency / 2);
    }
    // With two failing starts configured, attempts one and two report no status and the third
    // reports one.
    EXPECT_EQ(answers, (std::vector<bool>{false, false, true}));
    EXPECT_TRUE(ads->isStarted());
    EXPECT_EQ(ads->initializeCalls(), 3);
}

// One outcome of a load. `arrange` runs before the request is made, so it may change the
// configuration or the host.
struct LoadCase {
    const char* name;
    std::function<void(PrimaryAds&, ManualSdkHost&)> arrange;
    std::optional<int> errorCode;  // none: the request fills
};

class PrimaryLoadTest : public PrimaryAdsTest, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(PrimaryLoadTest, InterstitialRequestAnswersAfterItsLatency) {
    GetParam().arrange(*ads, host);
    bool answered = false;
    std::shared_ptr<InterstitialAd> loaded;
    std::optional<AdError> error;
    InterstitialAd::load(*ads, kInterstitialUnit, AdRequest{}, [&](auto ad, auto e) {
        answered = true;
        loaded = ad;
        error = e;
    });
    frame(0.9);
    EXPECT_FALSE(answered);
    frame(0.1);
    ASSERT_TRUE(answered);
    const FormatCounts& counts = ads->counts(AdFormat::Interstitial);
    // A request counts as a load whether or not it fills; failures and fills then split that
    // number.
    EXPECT_EQ(counts.loads, 1);
    if (GetParam().errorCode) {
        EXPECT_EQ(loaded, nullptr);
        ASSERT_TRUE(error);
        EXPECT_EQ(error->code, *GetParam().errorCode);
        EXPECT_EQ(counts.failures, 1);
    } else {
        ASSERT_NE(loaded, nullptr);
        EXPECT_FALSE(error);
        EXPECT_TRUE(loaded->canShowAd());
        EXPECT_EQ(counts.fills, 1);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Outcomes, PrimaryLoadTest,
    ::testing::Values(
        LoadCase{"Fills", [](PrimaryAds&, ManualSdkHost&) {}, std::nullopt},
        LoadCase{"NoFill", [](PrimaryAds& a, ManualSdkHost&) { a.config().interstitial.fillRate = 0; },
                 ad_error::kNoFill},
        LoadCase{"ForcedError",
                 [](PrimaryAds& a, ManualSdkHost&) {
                     a.config().interstitial.loadError = AdError{17, "Broken."};
                 },
                 17},
        LoadCase{"Offline", [](PrimaryAds&, ManualSdkHost& h) { h.online = false; }, ad_error::kNetwork}),
    [](const auto& info) { return std::string(info.param.name); });

// The answers of twenty requests are spelled as letters, F for a fill and - for none, so two whole
// sequences can be compared at once.
TEST_F(PrimaryAdsTest, FillRateDrawsTheSameSequenceForTheSameSeed) {
    auto outcomes = [this](PrimaryAds& sdk) {
        sdk.config().interstitial.fillRate = 0.5;
        std::string seen;
        for (int i = 0; i < 20; ++i)
            InterstitialAd::load(sdk, kInterstitialUnit, {}, [&](auto ad, auto) { seen += ad ? 'F' : '-'; });
        // Time is moved by hand here because frame() updates the fixture's own SDK and not the one
        // passed in. Both runs share the clock, so the second starts a second later and must still
        // draw the same sequence.
        host.now += 1;
        sdk.update();
        return seen;
    };
    PrimaryAds other(host);
    const std::string first = outcomes(*ads);
    EXPECT_EQ(first, outcomes(other));
    // At a rate of one half both letters must occur. Without these two checks, a rate treated as 0
    // or 1 would pass the comparison.
    EXPECT_NE(first.find('F'), std::string::npos);
    EXPECT_NE(first.find('-'), std::string::npos);
}

TEST_F(PrimaryAdsTest, InterstitialStaysOnScreenUntilClosedAndShowsOnce) {
    auto ad = loadNow<InterstitialAd>(kInterstitialUnit);
    ASSERT_NE(ad, nullptr);
    record(*ad);
    ad->show();
    ASSERT_TRUE(ads->shownAd());
    EXPECT_EQ(ads->shownAd()->format, AdFormat::Interstitial);
    // No test device has been set, so it is the ad unit that makes this a test ad.
    EXPECT_TRUE(ads->shownAd()->testAd);
    // An ad is used up as soon as it is shown, not when it closes.
    EXPECT_FALSE(ad->canShowAd());
    // Ten minutes pass without an auto-close time being set.
    frame(600);
    EXPECT_TRUE(ads->shownAd()) << "only the player closes it";

    ads->closeShownAd();
    EXPECT_FALSE(ads->shownAd());
    // Delivers "opened" and "closed" before the second show, whose failure has to come last in the
    // list.
    frame();
    ad->show();
    frame();
    EXPECT_EQ(events, (std::vector<std::string>{"opened", "closed",
                                                "failed " + std::to_string(ad_error::kAdReused)}));
    EXPECT_EQ(ads->counts(AdFormat::Interstitial).shows, 1);
    EXPECT_EQ(ads->counts(AdFormat::Interstitial).closes, 1);
    // The refused second show raises this counter and leaves the count of shows at 1.
    EXPECT_EQ(ads->counts(AdFormat::Interstitial).showFailures, 1);
}

TEST_F(PrimaryAdsTest, ClosedHandlerMayDropTheAdItIsCalledOn) {
    auto ad = loadNow<InterstitialAd>(kInterstitialUnit);
    // The handler drops the test's reference to the ad, and with it possibly the function object
    // being run. The SDK has to keep both alive until the call returns.
    ad->onAdFullScreenContentClosed = [&] { ad.reset(); };
    ad->show();
    ads->closeShownAd();
    frame();
    EXPECT_EQ(ad, nullptr);
}

// One way for a rewarded ad to end. With an auto-close time the SDK ends it by itself and `watch`
// decides about the reward; without one, `watch` picks which call the test makes in the player's
// place.
struct RewardCase {
    const char* name;
    std::optional<double> autoClose;
    bool watch;
    std::vector<std::string> expected;
};

class RewardedTest : public PrimaryAdsTest, public ::testing::WithParamInterface<RewardCase> {};

TEST_P(RewardedTest, RewardOnlyWhenWatchedToTheEnd) {
    const RewardCase& c = GetParam();
    // Both settings are in place before the ad is loaded and shown.
    ads->config().rewarded.autoCloseSeconds = c.autoClose;
    ads->config().rewarded.watchToEnd = c.watch;
    auto ad = loadNow<RewardedAd>(kRewardedUnit);
    ASSERT_NE(ad, nullptr);
    record(*ad);
    ad->show([this](const Reward& r) { events.push_back("reward " + r.type); });
    // Lets "opened" arrive before the ad is ended.
    frame();
    if (c.autoClose) {
        // Moving on by exactly the auto-close time is enough to end the ad.
        frame(*c.autoClose);
    } else if (c.watch) {
        ads->watchShownAdToEnd();
    } else {
        ads->closeShownAd();
    }
    frame();
    // The reward comes before "closed", so a game may rely on having it by the time the ad is
    // gone.
    EXPECT_EQ(events, c.expected);
    EXPECT_FALSE(ads->shownAd());
}

INSTANTIATE_TEST_SUITE_P(
    Endings, RewardedTest,
    ::testing::Values(RewardCase{"Watched", std::nullopt, true, {"opened", "reward coins", "closed"}},
                      RewardCase{"Skipped", std::nullopt, false, {"opened", "closed"}},
                      RewardCase{"AutoWatched", 30.0, true, {"opened", "reward coins", "closed"}},
                      RewardCase{"AutoSkipped", 5.0, false, {"opened", "closed"}}),
    [](const auto& info) { return std::string(info.param.name); });

struct ShowFailCase {
    const char* name;
    // Returns what must stay alive while the case runs.
    std::function<std::shared_ptr<void>(PrimaryAdsTest&)> arrange;
    int code;
};

class AppOpenShowFailTest : public PrimaryAdsTest, public ::testing::WithParamInterface<ShowFailCase> {};

// The ad is loaded and recorded before `arrange` runs, so each cause strikes a sound ad at the
// moment of showing and not its request.
TEST_P(AppOpenShowFailTest, RaisesShowFailedAndStaysOffScreen) {
    auto ad = loadAppOpen();
    ASSERT_NE(ad, nullptr);
    record(*ad);
    // Holds the other ad for the rest of the test in the case that returns one.
    const auto keep = GetParam().arrange(*this);
    ad->show();
    frame();
    EXPECT_EQ(events, (std::vector<std::string>{"failed " + std::to_string(GetParam().code)}));
    // With nothing on screen, a default ShownAd stands in, and its format must not be AppOpen.
    // Another ad may be on screen, which is why the check is not simply for an empty result.
    EXPECT_NE(ads->shownAd().value_or(ShownAd{}).format, AdFormat::AppOpen);
    EXPECT_EQ(ads->counts(AdFormat::AppOpen).shows, 0);
}

INSTANTIATE_TEST_SUITE_P(Causes, AppOpenShowFailTest,
                         ::testing::Values(ShowFailCase{"ExpiredAfterFourHours",
                                                        [](PrimaryAdsTest& t) {
                                                            // Four hours are 14400 seconds, counted here from
                                                            // the moment the ad was loaded.
                                                            t.frame(4 * 3600.0);
                                                            return std::shared_ptr<void>();
                                                        },
                                                        ad_error::kAdExpired},
                                           ShowFailCase{
                                               "Forced",
                                               [](PrimaryAdsTest& t) {
                                                   t.ads->config().appOpen.showError = AdError{9, "No."};
                                                   return std::shared_ptr<void>();
                                               },
                                               9},
                                           ShowFailCase{"AnotherAdOnScreen",
                                                        [](PrimaryAdsTest& t) {
                                                            auto other =
                                                                t.loadNow<InterstitialAd>(kInterstitialUnit);
                                                            // The interstitial is not recorded, so its own
                                                            // "opened" does not appear among the expected
                                                            // events.
                                                            other->show();
                                                            // The untyped pointer shares ownership of the
                                                            // interstitial, so the cases can return different
                                                            // kinds of ad through one signature.
                                                            return std::shared_ptr<void>(other);
                                                        },
                                                        ad_error::kAnotherAdShowing}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PrimaryAdsTest, AppOpenAdCanBeShownJustBeforeItExpires) {
    auto ad = loadAppOpen();
    // At 14399 seconds after loading the ad can still be shown; one second more makes exactly
    // 14400 and it cannot. The limit itself already counts as expired.
    frame(4 * 3600.0 - 1);
    EXPECT_TRUE(ad->canShowAd());
    frame(1);
    EXPECT_FALSE(ad->canShowAd());
}

TEST_F(PrimaryAdsTest, BannerShowsItselfWhenItsAdLoadsAndObeysShowAndHide) {
    auto banner = BannerView::create(*ads, kBannerUnit, AdSize::banner(), AdPosition::Top);
    auto rectangle = BannerView::create(*ads, kBannerUnit, AdSize::mediumRectangle(), AdPosition::BottomLeft);
    int rectangleLoads = 0;
    // The game hides the rectangle on each of its loads until a screen asks for it.
    rectangle->onBannerAdLoaded = [&] {
        ++rectangleLoads;
        // Hiding from within the load handler must win over the view showing itself on load, or
        // the check after the frame would find the rectangle visible.
        rectangle->hide();
    };
    banner->loadAd({});
    rectangle->loadAd({});
    EXPECT_TRUE(ads->visibleBanners().empty());
    frame(1);
    EXPECT_TRUE(ads->isBannerVisible(AdFormat::Banner));
    EXPECT_FALSE(ads->isBannerVisible(AdFormat::MediumRectangle));
    EXPECT_EQ(rectangleLoads, 1);

    rectangle->show();
    ASSERT_EQ(ads->visibleBanners().size(), 2u);
    // The banner was made, loaded and shown first, so the rectangle is the second entry.
    const BannerInfo shown = ads->visibleBanners()[1];
    EXPECT_EQ(shown.format, AdFormat::MediumRectangle);
    EXPECT_EQ(shown.position, AdPosition::BottomLeft);
    rectangle->hide();
    banner->destroy();
    EXPECT_TRUE(ads->visibleBanners().empty());
    EXPECT_EQ(ads->counts(AdFormat::Banner).shows, 1);
    // Just the explicit show() is counted for the rectangle. The load that its handler hid adds
    // nothing.
    EXPECT_EQ(ads->counts(AdFormat::MediumRectangle).shows, 1);
}

// The first ad arrives at second 1, the refresh asks at 61 and is answered at 62. The next one
// asks at 122 with the host offline and fails at 123.
TEST_F(PrimaryAdsTest, BannerRefreshBringsNewAdsAndFailureKeepsTheOldOne) {
    ads->config().banner.refreshSeconds = 60;
    auto banner = BannerView::create(*ads, kBannerUnit, AdSize::smartBanner(), AdPosition::Bottom);
    std::vector<std::string> seen;
    banner->onBannerAdLoaded = [&] { seen.push_back("loaded"); };
    banner->onBannerAdLoadFailed = [&](const AdError& e) {
        seen.push_back("failed " + std::to_string(e.code));
    };
    banner->loadAd({});
    frame(kLatency);
    // The refresh and its answer need separate frames, because the new request's latency starts
    // when the refresh makes it.
    frame(60);  // the refresh asks
    frame(kLatency);
    host.online = false;
    frame(60);
    frame(kLatency);
    EXPECT_EQ(seen,
              (std::vector<std::string>{"loaded", "loaded", "failed " + std::to_string(ad_error::kNetwork)}));
    // The ad from the second load is still on screen after the failed refresh.
    EXPECT_TRUE(banner->isShowingAd());
}

// Two ways to abandon a view with a request under way: letting go of its last reference, and
// calling destroy() on one that is still held.
TEST_F(PrimaryAdsTest, ViewDroppedOrDestroyedWhileLoadingHearsNothing) {
    auto dropped = BannerView::create(*ads, kBannerUnit, AdSize::banner(), AdPosition::Top);
    auto destroyed = BannerView::create(*ads, kBannerUnit, AdSize::banner(), AdPosition::Bottom);
    bool heard = false;
    destroyed->onBannerAdLoaded = [&] { heard = true; };
    dropped->loadAd({});
    destroyed->loadAd({});
    dropped.reset();
    destroyed->destroy();
    frame(1);
    EXPECT_FALSE(heard);
    EXPECT_TRUE(ads->visibleBanners().empty());
    // Both requests were counted when made, although neither view lived to use the answer.
    EXPECT_EQ(ads->counts(AdFormat::Banner).loads, 2);
}

TEST_F(PrimaryAdsTest, AdsOutlivingTheirSdkTurnInert) {
    auto ad = loadNow<InterstitialAd>(kInterstitialUnit);
    auto banner = BannerView::create(*ads, kBannerUnit, AdSize::banner(), AdPosition::Top);
    banner->loadAd({});
    // The SDK goes away with the banner's request still unanswered. The calls below must then do
    // nothing instead of reaching for the destroyed object.
    ads.reset();
    EXPECT_FALSE(ad->canShowAd());
    ad->show();
    banner->loadAd({});
    banner->show();
    EXPECT_FALSE(banner->isShowingAd());
}

TEST_F(PrimaryAdsTest, AppStateListenersHearAtTheNextUpdateUntilRemoved) {
    std::vector<AppState> heard;
    const int id = ads->addAppStateListener([&](AppState s) { heard.push_back(s); });
    ads->notifyAppState(AppState::Background);
    // The change is queued rather than reported from within notifyAppState().
    EXPECT_TRUE(heard.empty());
    frame();
    // Removed before the second change is announced, so Foreground goes unheard.
    ads->removeAppStateListener(id);
    ads->notifyAppState(AppState::Foreground);
    frame();
    EXPECT_EQ(heard, (std::vector<AppState>{AppState::Background}));
    EXPECT_EQ(ads->appStateListenerCount(), 0);
}

TEST_F(PrimaryAdsTest, AdInspectorReportsWhenItClosesOrThatItCouldNotOpen) {
    std::vector<std::string> reports;
    // Turns each report into a word: the error's message, or "closed" when there is none.
    auto report = [&](std::optional<AdError> e) { reports.push_back(e ? e->message : "closed"); };
    ads->openAdInspector(report);
    frame(ads->config().inspectorLatency);
    // Opening takes its latency and brings no report; that comes after the close.
    EXPECT_TRUE(ads->isAdInspectorOpen());
    ads->closeAdInspector();
    frame();
    ads->config().inspectorError = AdError{1, "Inspector unavailable."};
    ads->openAdInspector(report);
    frame(ads->config().inspectorLatency);
    // When opening fails, the report arrives after the same latency and the inspector stays shut.
    EXPECT_FALSE(ads->isAdInspectorOpen());
    EXPECT_EQ(reports, (std::vector<std::string>{"closed", "Inspector unavailable."}));
}

TEST_F(PrimaryAdsTest, MainThreadActionsRunAtTheNextFrameAndOptionsAreKept) {
    bool ran = false;
    ads->runOnMainThread([&] { ran = true; });
    EXPECT_FALSE(ran);
    frame();
    EXPECT_TRUE(ran);

    ads->setIosAppPauseOnBackground(true);
    ads->setRaiseAdEventsOnMainThread(true);
    ads->setRequestConfiguration({{"SIMULATOR", ""}});
    EXPECT_TRUE(ads->iosAppPauseOnBackground());
    EXPECT_TRUE(ads->raiseAdEventsOnMainThread());
    // The empty id is kept in the list as it was given.
    EXPECT_EQ(ads->requestConfiguration().testDeviceIds, (std::vector<std::string>{"SIMULATOR", ""}));
}

TEST_F(PrimaryAdsTest, AdsOfOtherUnitsAreTestAdsOnlyOnATestDevice) {
    auto show = [this] {
        auto ad = loadNow<InterstitialAd>("ca-app-pub-1111111111111111/2222222222");
        ad->show();
        // Has to be read before the close, after which shownAd() is empty.
        const bool test = ads->shownAd()->testAd;
        ads->closeShownAd();
        return test;
    };
    EXPECT_FALSE(show());
    // The list now names the simulated device itself, which turns ads of this unit into test ads.
    // It is set before the second load.
    ads->setRequestConfiguration({{ads->config().deviceId}});
    EXPECT_TRUE(show());
}

}  // namespace
}  // namespace rr::sdk
