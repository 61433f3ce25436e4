#pragma once
// The simulated primary ad network: start-up, options, the main-thread queue, the ad inspector,
// app-state notifications and the consent flow. Banner views and full-screen ads are made from it
// (BannerView.h, FullScreenAds.h). Everything it answers arrives from update(), which the engine
// calls once per frame on its main thread.

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "platform/sdk/PrimaryAdsTypes.h"
#include "platform/sdk/PrimaryConsent.h"
#include "platform/sdk/SdkEventQueue.h"
#include "platform/sdk/SdkHost.h"

namespace rr::sdk {

class PrimaryAds;
class FullScreenAd;

// What the game holds of the network (banner views, full-screen ads). Each reaches its SDK while
// that lives and turns inert if the SDK is destroyed first, so shutdown order does not matter.
class PrimaryAdObject {
public:
    virtual ~PrimaryAdObject() = default;

protected:
    explicit PrimaryAdObject(PrimaryAds& sdk) : sdk_(&sdk) {}
    // What the object shows on screen as a banner, if it is a banner view showing an ad.
    virtual std::optional<BannerInfo> visibleBanner() const { return std::nullopt; }
    PrimaryAds* sdk_;

private:
    friend class PrimaryAds;
};

class PrimaryAds {
public:
    explicit PrimaryAds(SdkHost& host, PrimaryAdsConfig config = {});
    ~PrimaryAds();
    PrimaryAds(const PrimaryAds&) = delete;
    PrimaryAds& operator=(const PrimaryAds&) = delete;

    void update();

    // Start-up. The completion runs once: with a status, or with none when the start failed.
    void initialize(std::function<void(std::optional<InitializationStatus>)> onComplete);
    bool isStarted() const { return started_; }
    int initializeCalls() const { return initializeCalls_; }

    // Options. Events always arrive from update(), on the engine's main thread; the two flags are
    // kept so the simulator can tell what the game asked for.
    void setIosAppPauseOnBackground(bool pause) { iosAppPauseOnBackground_ = pause; }
    void setRaiseAdEventsOnMainThread(bool onMainThread) { raiseAdEventsOnMainThread_ = onMainThread; }
    bool iosAppPauseOnBackground() const { return iosAppPauseOnBackground_; }
    bool raiseAdEventsOnMainThread() const { return raiseAdEventsOnMainThread_; }
    void setRequestConfiguration(RequestConfiguration configuration);
    const RequestConfiguration& requestConfiguration() const { return requestConfiguration_; }

    // Runs the action on the main thread at the next frame.
    void runOnMainThread(std::function<void()> action) { host_.postToMainThread(std::move(action)); }

    // The ad inspector reports once, when it closes: with an error if it could not open.
    void openAdInspector(std::function<void(std::optional<AdError>)> onClosed);
    bool isAdInspectorOpen() const { return inspectorOpen_; }
    void closeAdInspector();

    // App-state notifications; the returned id removes the listener.
    int addAppStateListener(std::function<void(AppState)> listener);
    void removeAppStateListener(int id) { appStateListeners_.erase(id); }
    int appStateListenerCount() const { return static_cast<int>(appStateListeners_.size()); }
    void notifyAppState(AppState state);

    PrimaryConsent& consent() { return consent_; }
    const PrimaryConsent& consent() const { return consent_; }

    // Settings, changeable at any time: a request takes its latency when made and its outcome
    // (connectivity, errors, fill) when it answers.
    PrimaryAdsConfig& config() { return config_; }
    const PrimaryAdsConfig& config() const { return config_; }

    // What a player would see, and what a test or the simulator does as the player.
    const FormatCounts& counts(AdFormat format) const { return counts_[static_cast<int>(format)]; }
    std::optional<ShownAd> shownAd() const;
    std::vector<BannerInfo> visibleBanners() const;
    bool isBannerVisible(AdFormat format) const;  // Banner or MediumRectangle
    void closeShownAd();                          // a rewarded video closed early is skipped
    void watchShownAdToEnd();                     // earns the reward of a rewarded video, then closes

private:
    friend class BannerView;
    friend class FullScreenAd;
    friend class PrimaryConsent;

    struct OnScreen {
        std::weak_ptr<FullScreenAd> ad;
        ShownAd info;
        int serial = 0;
    };

    double now() const { return queue_.now(); }
    void log(const std::string& line) { host_.log("PrimaryAds: " + line); }
    void logError(const std::string& line) { host_.logError("PrimaryAds: " + line); }
    void after(double delay, std::function<void()> action) { queue_.after(delay, std::move(action)); }
    // Answers a request of the format after its latency: with none when it filled.
    void request(AdFormat format, const std::string& adUnitId,
                 std::function<void(std::optional<AdError>)> answer);
    std::optional<AdError> decide(AdFormat format);
    void track(std::weak_ptr<PrimaryAdObject> object);
    bool isTestAd(const std::string& adUnitId) const;
    FormatCounts& countsOf(AdFormat format) { return counts_[static_cast<int>(format)]; }
    bool hasAdOnScreen() const { return onScreen_.has_value(); }
    void putOnScreen(const std::shared_ptr<FullScreenAd>& ad);

    SdkHost& host_;
    PrimaryAdsConfig config_;
    SdkEventQueue queue_;
    std::mt19937 random_;
    PrimaryConsent consent_;
    bool started_ = false;
    int initializeCalls_ = 0;
    bool iosAppPauseOnBackground_ = false;
    bool raiseAdEventsOnMainThread_ = false;
    RequestConfiguration requestConfiguration_;
    bool inspectorOpen_ = false;
    std::function<void(std::optional<AdError>)> inspectorClosed_;
    std::map<int, std::function<void(AppState)>> appStateListeners_;
    int nextListenerId_ = 1;
    std::array<FormatCounts, kAdFormatCount> counts_{};
    std::optional<OnScreen> onScreen_;
    int showSerial_ = 0;
    std::vector<std::weak_ptr<PrimaryAdObject>> objects_;
};

}  // namespace rr::sdk
