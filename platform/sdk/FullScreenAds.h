#pragma once
// Full-screen ads of the primary network: interstitial, rewarded and app-open. Each loads through
// a static call whose completion gets the ad or an error, answers whether it can be shown now,
// shows once, and raises its events from the SDK's update(). A shown ad stays on screen until the
// player closes it (PrimaryAds::closeShownAd / watchShownAdToEnd, or the format's auto-close).

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/sdk/PrimaryAds.h"

namespace rr::sdk {

template <class Ad>
using AdLoadCallback = std::function<void(std::shared_ptr<Ad> ad, std::optional<AdError> error)>;

class FullScreenAd : public PrimaryAdObject, public std::enable_shared_from_this<FullScreenAd> {
public:
    AdFormat format() const { return format_; }
    const std::string& adUnitId() const { return adUnitId_; }
    // False once shown, destroyed or expired.
    bool canShowAd() const { return !showProblem(); }
    void destroy() { destroyed_ = true; }  // no event reaches the game after this
    bool isDestroyed() const { return destroyed_; }

    std::function<void()> onAdFullScreenContentOpened;
    std::function<void()> onAdFullScreenContentClosed;
    std::function<void(const AdError&)> onAdFullScreenContentFailed;

protected:
    FullScreenAd(PrimaryAds& sdk, AdFormat format, std::string adUnitId);
    void showContent();
    // Runs `fire` on this ad from the next update, unless the ad is gone or destroyed by then.
    void raise(std::function<void(FullScreenAd&)> fire);

    template <class Ad>
    static void load(PrimaryAds& sdk, AdFormat format, const std::string& adUnitId, std::function<Ad*()> make,
                     AdLoadCallback<Ad> onLoaded);

private:
    friend class PrimaryAds;
    std::optional<AdError> showProblem() const;
    void raiseClosed();

    AdFormat format_;
    std::string adUnitId_;
    double loadedAt_;
    bool used_ = false;
    bool destroyed_ = false;
};

class InterstitialAd final : public FullScreenAd {
public:
    static void load(PrimaryAds& sdk, const std::string& adUnitId, const AdRequest& request,
                     AdLoadCallback<InterstitialAd> onLoaded);
    void show() { showContent(); }

private:
    using FullScreenAd::FullScreenAd;
};

class RewardedAd final : public FullScreenAd {
public:
    static void load(PrimaryAds& sdk, const std::string& adUnitId, const AdRequest& request,
                     AdLoadCallback<RewardedAd> onLoaded);
    // The handler runs when the player has watched enough to earn the reward, before the close.
    void show(std::function<void(const Reward&)> onUserEarnedReward);
    const Reward& reward() const { return reward_; }

private:
    friend class PrimaryAds;
    RewardedAd(PrimaryAds& sdk, std::string adUnitId, Reward reward);
    void raiseReward();

    Reward reward_;
    std::function<void(const Reward&)> onEarned_;
};

class AppOpenAd final : public FullScreenAd {
public:
    static void load(PrimaryAds& sdk, const std::string& adUnitId, AdOrientation orientation,
                     const AdRequest& request, AdLoadCallback<AppOpenAd> onLoaded);
    void show() { showContent(); }
    AdOrientation orientation() const { return orientation_; }

private:
    AppOpenAd(PrimaryAds& sdk, std::string adUnitId, AdOrientation orientation);

    AdOrientation orientation_;
};

}  // namespace rr::sdk
