/*
 * Carries a full-screen ad from request to close. The static loads share one template that asks
 * the SDK for an answer, builds the ad when the request fills and registers it; showContent() then
 * checks the ad, marks it used and hands it to the SDK as the ad on screen. Events go back through
 * raise(), which queues them on the SDK, so handlers don't run inside the call that caused them.
 * The SDK clears sdk_ when it is destroyed, so callers test it before raise().
 */
#include "platform/sdk/FullScreenAds.h"

namespace rr::sdk {

FullScreenAd::FullScreenAd(PrimaryAds& sdk, AdFormat format, std::string adUnitId)
    : PrimaryAdObject(sdk), format_(format), adUnitId_(std::move(adUnitId)), loadedAt_(sdk.now()) {}

template <class Ad>
void FullScreenAd::load(PrimaryAds& sdk, AdFormat format, const std::string& adUnitId,
                        std::function<Ad*()> make, AdLoadCallback<Ad> onLoaded) {
    // The request lives in the SDK's queue, so the SDK outlives it and `sdk` stays valid.
    sdk.request(format, adUnitId, [&sdk, make = std::move(make), onLoaded = std::move(onLoaded)](auto error) {
        std::shared_ptr<Ad> ad;
        if (!error) {
            // The factory returns a raw pointer because the ad constructors aren't public. Handing
            // it to a shared_ptr also sets up the weak_from_this() and shared_from_this() that
            // raising and showing rely on.
            ad.reset(make());
            sdk.track(ad);
        }
        if (onLoaded) onLoaded(std::move(ad), std::move(error));
    });
}

std::optional<AdError> FullScreenAd::showProblem() const {
    if (!sdk_) return AdError{ad_error::kInternal, "The ad network has shut down."};
    if (destroyed_) return AdError{ad_error::kInternal, "The ad has been destroyed."};
    if (used_) return AdError{ad_error::kAdReused, "The ad has already been shown."};
    const double expiry = sdk_->config().format(format_).expirySeconds;
    // Age counts from construction, which happens when the request is answered. With an expiry of
    // 14400 seconds, an ad loaded at 100 is refused from 14500 on.
    if (expiry > 0 && sdk_->now() - loadedAt_ >= expiry)
        return AdError{ad_error::kAdExpired, "The ad has expired."};
    return std::nullopt;
}

void FullScreenAd::showContent() {
    if (!sdk_) return;
    std::optional<AdError> problem = showProblem();
    // This test sits outside showProblem(), so canShowAd() can be true while another ad makes the
    // show fail. used_ is still false then, and the ad can be shown later.
    if (!problem && sdk_->hasAdOnScreen())
        problem = AdError{ad_error::kAnotherAdShowing, "Another full-screen ad is on screen."};
    if (!problem) problem = sdk_->config().format(format_).showError;
    if (problem) {
        ++sdk_->countsOf(format_).showFailures;
        sdk_->log(std::string(adFormatName(format_)) + " failed to show: " + problem->toString());
        raise([error = *problem](FullScreenAd& ad) {
            // The handler is copied before the call, so it may replace or clear the ad's own
            // handler while running.
            if (auto failed = ad.onAdFullScreenContentFailed) failed(error);
        });
        return;
    }
    used_ = true;
    sdk_->putOnScreen(shared_from_this());
    raise([](FullScreenAd& ad) {
        if (auto opened = ad.onAdFullScreenContentOpened) opened();
    });
}

void FullScreenAd::raise(std::function<void(FullScreenAd&)> fire) {
    sdk_->after(0, [weak = weak_from_this(), fire = std::move(fire)] {
        // The local reference keeps the ad alive while the game's handler drops its own.
        if (auto self = weak.lock(); self && !self->destroyed_) fire(*self);
    });
}

void FullScreenAd::raiseClosed() {
    if (!sdk_) return;
    raise([](FullScreenAd& ad) {
        if (auto closed = ad.onAdFullScreenContentClosed) closed();
    });
}

void InterstitialAd::load(PrimaryAds& sdk, const std::string& adUnitId, const AdRequest&,
                          AdLoadCallback<InterstitialAd> onLoaded) {
    FullScreenAd::load<InterstitialAd>(
        sdk, AdFormat::Interstitial, adUnitId,
        [&sdk, adUnitId] { return new InterstitialAd(sdk, AdFormat::Interstitial, adUnitId); },
        std::move(onLoaded));
}

RewardedAd::RewardedAd(PrimaryAds& sdk, std::string adUnitId, Reward reward)
    : FullScreenAd(sdk, AdFormat::Rewarded, std::move(adUnitId)), reward_(std::move(reward)) {}

void RewardedAd::load(PrimaryAds& sdk, const std::string& adUnitId, const AdRequest&,
                      AdLoadCallback<RewardedAd> onLoaded) {
    FullScreenAd::load<RewardedAd>(
        sdk, AdFormat::Rewarded, adUnitId,
        [&sdk, adUnitId] { return new RewardedAd(sdk, adUnitId, sdk.config().reward); }, std::move(onLoaded));
}

void RewardedAd::show(std::function<void(const Reward&)> onUserEarnedReward) {
    // A repeated show() on a used ad keeps the handler of the first one, whose reward may still be
    // due.
    if (canShowAd()) onEarned_ = std::move(onUserEarnedReward);
    showContent();
}

void RewardedAd::raiseReward() {
    if (!sdk_) return;
    raise([](FullScreenAd& ad) {
        auto& rewarded = static_cast<RewardedAd&>(ad);
        if (auto earned = rewarded.onEarned_) earned(rewarded.reward_);
    });
}

AppOpenAd::AppOpenAd(PrimaryAds& sdk, std::string adUnitId, AdOrientation orientation)
    : FullScreenAd(sdk, AdFormat::AppOpen, std::move(adUnitId)), orientation_(orientation) {}

void AppOpenAd::load(PrimaryAds& sdk, const std::string& adUnitId, AdOrientation orientation,
                     const AdRequest&, AdLoadCallback<AppOpenAd> onLoaded) {
    FullScreenAd::load<AppOpenAd>(
        sdk, AdFormat::AppOpen, adUnitId,
        [&sdk, adUnitId, orientation] { return new AppOpenAd(sdk, adUnitId, orientation); },
        std::move(onLoaded));
}

}  // namespace rr::sdk
