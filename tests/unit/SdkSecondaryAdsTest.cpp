/*
 * Runs the simulated secondary ad network through start, load, show and metadata on a clock that
 * the tests move by hand. The fixture owns the host, the network and one list of event texts; its
 * listeners append to that list, so comparing it checks which callbacks came, for which placement
 * and in what order. A test arranges the config or the host, makes its request, runs frames until
 * the answer is due and then reads the list.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/sdk/ManualSdkHost.h"
#include "platform/sdk/SecondaryAds.h"

namespace rr::sdk {
namespace {

const std::string kInterstitial = "Interstitial_Android";
const std::string kRewarded = "Rewarded_Android";

class SecondaryAdsTest : public ::testing::Test {
public:
    // The clock moves before the update, so an answer due exactly at the new time arrives in this
    // same call. With 0 seconds it is one more update at the same moment.
    void frame(double seconds = 0) {
        host.now += seconds;
        ads.update();
    }
    // Waits exactly the configured start latency, so a test that changes that latency has to do so
    // before calling this.
    void start() {
        ads.initialize("1234567", true, {});
        frame(ads.config().startLatency);
    }
    // Errors are written as their enum number, and loadFailed below has to build the same text.
    SecondaryLoadListener loadListener() {
        return {[this](const std::string& p) { heard.push_back("loaded " + p); },
                [this](const std::string& p, SecondaryLoadError e, const std::string&) {
                    heard.push_back("load failed " + p + " " + std::to_string(static_cast<int>(e)));
                }};
    }
    // The callbacks are matched by position: start, click, complete, failure. A completion state
    // other than Completed is written as skipped.
    SecondaryShowListener showListener() {
        return {[this](const std::string& p) { heard.push_back("start " + p); },
                [this](const std::string& p) { heard.push_back("click " + p); },
                [this](const std::string& p, ShowCompletionState s) {
                    heard.push_back((s == ShowCompletionState::Completed ? "completed " : "skipped ") + p);
                },
                [this](const std::string& p, SecondaryShowError e, const std::string&) {
                    heard.push_back("show failed " + p + " " + std::to_string(static_cast<int>(e)));
                }};
    }

    // Must stay above ads, because members are built in declaration order and ads is constructed
    // from the host.
    ManualSdkHost host;
    SecondaryAds ads{host};
    std::vector<std::string> heard;
};

struct StartCase {
    const char* name;
    std::string gameId;
    std::function<void(SecondaryAds&, ManualSdkHost&)> arrange;
    std::optional<SecondaryInitError> error;  // none: the network starts
};

class SecondaryStartTest : public SecondaryAdsTest, public ::testing::WithParamInterface<StartCase> {};

TEST_P(SecondaryStartTest, StartTellsItsListener) {
    const StartCase& c = GetParam();
    c.arrange(ads, host);
    std::optional<SecondaryInitError> failed;
    bool completed = false;
    // The listener holds references to the two locals, so the frame that delivers the answer has
    // to run before this test returns.
    ads.initialize(
        c.gameId, true,
        {[&] { completed = true; }, [&](SecondaryInitError e, const std::string&) { failed = e; }});
    frame(ads.config().startLatency);
    EXPECT_EQ(failed, c.error);
    // Success and failure exclude each other: where Offline expects InternalError, completed must
    // still be false.
    EXPECT_EQ(completed, !c.error);
    EXPECT_EQ(ads.isInitialized(), !c.error);
    // Test mode is requested in every case but reads as on only after a successful start.
    EXPECT_EQ(ads.testMode(), !c.error);
}

INSTANTIATE_TEST_SUITE_P(
    Outcomes, SecondaryStartTest,
    ::testing::Values(StartCase{"Starts", "1234567", [](auto&, auto&) {}, std::nullopt},
                      StartCase{"EmptyGameId", "", [](auto&, auto&) {}, SecondaryInitError::InvalidArgument},
                      StartCase{"Offline", "1234567", [](auto&, auto& h) { h.online = false; },
                                SecondaryInitError::InternalError},
                      StartCase{
                          "Forced", "1234567",
                          [](auto& a, auto&) {
                              // The outer braces fill the optional, the inner ones the error with
                              // its code and message.
                              a.config().startFailure = {{SecondaryInitError::AdBlockerDetected, "Blocked."}};
                          },
                          SecondaryInitError::AdBlockerDetected}),
    [](const auto& info) { return std::string(info.param.name); });

struct PlacementLoadCase {
    const char* name;
    bool started;
    std::function<void(SecondaryAds&, ManualSdkHost&)> arrange;
    std::string expected;
};

class PlacementLoadTest : public SecondaryAdsTest, public ::testing::WithParamInterface<PlacementLoadCase> {};

TEST_P(PlacementLoadTest, LoadAnswersAfterItsLatency) {
    const PlacementLoadCase& c = GetParam();
    // Starting comes before arranging, because the Offline case would otherwise make the start
    // itself fail instead of the load.
    if (c.started) start();
    c.arrange(ads, host);
    ads.load(kInterstitial, loadListener());
    // At 0.5 seconds nothing may be heard yet; at 1.0 exactly one answer is. Failures keep the
    // same wait, even when the network was never started.
    frame(0.5);
    EXPECT_TRUE(heard.empty());
    frame(0.5);
    EXPECT_EQ(heard, (std::vector<std::string>{c.expected}));
    // The prefix has to be "loaded" in full, since "load" would also match "load failed".
    EXPECT_EQ(ads.isLoaded(kInterstitial), c.expected.starts_with("loaded"));
    // The request itself is counted, so the failing cases expect 1 as well.
    EXPECT_EQ(ads.counts(kInterstitial).loads, 1);
}

std::string loadFailed(SecondaryLoadError e) {
    return "load failed " + kInterstitial + " " + std::to_string(static_cast<int>(e));
}

INSTANTIATE_TEST_SUITE_P(
    Outcomes, PlacementLoadTest,
    ::testing::Values(
        PlacementLoadCase{"Fills", true, [](auto&, auto&) {}, "loaded " + kInterstitial},
        PlacementLoadCase{"NotStarted", false, [](auto&, auto&) {},
                          loadFailed(SecondaryLoadError::InitializeFailed)},
        PlacementLoadCase{"NoFillForThisPlacement", true,
                          [](auto& a, auto&) { a.config().placements[kInterstitial].fillRate = 0; },
                          loadFailed(SecondaryLoadError::NoFill)},
        PlacementLoadCase{"Offline", true, [](auto&, auto& h) { h.online = false; },
                          loadFailed(SecondaryLoadError::InternalError)},
        PlacementLoadCase{"Forced", true,
                          [](auto& a, auto&) {
                              // Set on the settings shared by placements, not on an entry for one
                              // id. The load still meets it, because this case makes no entry for
                              // its placement.
                              a.config().placement.loadFailure = {{SecondaryLoadError::Timeout, "Slow."}};
                          },
                          loadFailed(SecondaryLoadError::Timeout)}),
    [](const auto& info) { return std::string(info.param.name); });

struct ShowCase {
    const char* name;
    std::function<void(SecondaryAds&)> play;  // what the player does once the ad is up
    std::optional<double> autoClose;
    bool watchToEnd;
    std::string ending;
};

class PlacementShowTest : public SecondaryAdsTest, public ::testing::WithParamInterface<ShowCase> {};

TEST_P(PlacementShowTest, ShownAdStaysUpUntilThePlayerEndsIt) {
    const ShowCase& c = GetParam();
    start();
    ads.config().placement.autoCloseSeconds = c.autoClose;
    ads.config().placement.watchToEnd = c.watchToEnd;
    // The empty listener keeps the load out of the heard list, which then holds show events alone.
    ads.load(kRewarded, {});
    frame(1);
    ads.show(kRewarded, showListener());
    // Showing takes effect inside the call: the placement is up and its loaded ad is gone before
    // another frame runs.
    EXPECT_EQ(ads.shownPlacement(), kRewarded);
    EXPECT_FALSE(ads.isLoaded(kRewarded)) << "a shown ad is used up";
    frame();
    c.play(ads);
    // Lets exactly the auto-close time pass, or none when the player's action has already ended
    // the ad.
    frame(c.autoClose.value_or(0));
    frame();
    EXPECT_FALSE(ads.shownPlacement());
    EXPECT_EQ(heard, (std::vector<std::string>{"start " + kRewarded, c.ending + " " + kRewarded}));
}

// The watchToEnd setting decides how an automatic close ends: AutoWatched gives completed after 20
// seconds, AutoSkipped gives skipped after 5. Closed gives skipped although the setting is true,
// because there the player ends the ad.
INSTANTIATE_TEST_SUITE_P(Endings, PlacementShowTest,
                         ::testing::Values(ShowCase{"Watched", [](auto& a) { a.watchShownAdToEnd(); },
                                                    std::nullopt, true, "completed"},
                                           ShowCase{"Closed", [](auto& a) { a.closeShownAd(); }, std::nullopt,
                                                    true, "skipped"},
                                           ShowCase{"AutoWatched", [](auto&) {}, 20.0, true, "completed"},
                                           ShowCase{"AutoSkipped", [](auto&) {}, 5.0, false, "skipped"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SecondaryAdsTest, ShowFailsWhenNotStartedNotLoadedOrBusy) {
    ads.show(kInterstitial, showListener());
    start();
    ads.show(kInterstitial, showListener());
    ads.load(kInterstitial, {});
    // Both placements get an ad, so the last show below can fail only because another ad is up,
    // not for want of a loaded one.
    ads.load(kRewarded, {});
    frame(1);
    ads.show(kRewarded, showListener());
    ads.show(kInterstitial, showListener());
    frame();
    auto failed = [](SecondaryShowError e) {
        return "show failed " + kInterstitial + " " + std::to_string(static_cast<int>(e));
    };
    EXPECT_EQ(heard, (std::vector<std::string>{failed(SecondaryShowError::NotInitialized),
                                               failed(SecondaryShowError::NotReady), "start " + kRewarded,
                                               failed(SecondaryShowError::AlreadyShowing)}));
    // Failures count against the placement that was asked for, here once for each of the three
    // reasons, and not against the one on screen.
    EXPECT_EQ(ads.counts(kInterstitial).showFailures, 3);
    EXPECT_EQ(ads.counts(kRewarded).shows, 1);
}

TEST_F(SecondaryAdsTest, ClickReachesTheShowListener) {
    start();
    ads.load(kInterstitial, {});
    frame(1);
    ads.show(kInterstitial, showListener());
    // Clicked before a frame has run since the show, yet the start is still expected ahead of the
    // click.
    ads.clickShownAd();
    frame();
    EXPECT_EQ(heard, (std::vector<std::string>{"start " + kInterstitial, "click " + kInterstitial}));
}

TEST_F(SecondaryAdsTest, MetadataMayArriveBeforeTheStartAndLaterEntriesReplaceEarlierOnes) {
    MetaData gdpr{"gdpr", {}};
    gdpr.set("consent", true);
    ads.setMetaData(gdpr);
    start();
    EXPECT_EQ(ads.metaValue("gdpr", "consent"), MetaValue(true));
    gdpr.set("consent", false);
    ads.setMetaData(gdpr);
    EXPECT_EQ(ads.metaValue("gdpr", "consent"), MetaValue(false));
    // An unknown key and an unknown category both come back empty, which differs from a stored
    // false.
    EXPECT_FALSE(ads.metaValue("gdpr", "other"));
    EXPECT_FALSE(ads.metaValue("privacy", "consent"));
}

}  // namespace
}  // namespace rr::sdk
