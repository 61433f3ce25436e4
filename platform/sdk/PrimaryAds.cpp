/*
 * Simulates an ad network on a timed queue. Calls such as initialize() and request() put their
 * answer on queue_ with a delay from the settings, and update() runs what is due. A request's
 * outcome is settled by decide() when the answer runs; a filled full-screen ad is then tracked
 * weakly and, once shown, takes the single onScreen_ slot until the player or the auto-close timer
 * ends it. Ads and banner views belong to the game, so the network locks its weak references
 * before touching them.
 */
#include "platform/sdk/PrimaryAds.h"

#include <algorithm>

#include "platform/sdk/FullScreenAds.h"
#include "platform/sdk/SdkRandom.h"

namespace rr::sdk {

const char* adFormatName(AdFormat value) {
    static constexpr const char* kNames[] = {"banner", "medium rectangle", "interstitial", "rewarded",
                                             "app-open"};
    return kNames[static_cast<int>(value)];
}

std::string AdError::toString() const {
    return "Code: " + std::to_string(code) + ", Message: " + message;
}

FormatSettings& PrimaryAdsConfig::format(AdFormat f) {
    return const_cast<FormatSettings&>(static_cast<const PrimaryAdsConfig&>(*this).format(f));
}

const FormatSettings& PrimaryAdsConfig::format(AdFormat f) const {
    // Entries follow the order of AdFormat, whose value is the index; a new format needs an entry
    // at the same place here and in kNames.
    static constexpr FormatSettings PrimaryAdsConfig::*kMembers[] = {
        &PrimaryAdsConfig::banner, &PrimaryAdsConfig::mediumRectangle, &PrimaryAdsConfig::interstitial,
        &PrimaryAdsConfig::rewarded, &PrimaryAdsConfig::appOpen};
    return this->*kMembers[static_cast<int>(f)];
}

// random_ takes the seed from config_ because the parameter has been moved from by then, so
// config_ must stay declared ahead of it.
PrimaryAds::PrimaryAds(SdkHost& host, PrimaryAdsConfig config)
    : host_(host), config_(std::move(config)), queue_(host), random_(config_.seed), consent_(*this) {}

PrimaryAds::~PrimaryAds() {
    // Objects the game still holds lose their back pointer here, which is what their sdk_ tests
    // look for.
    for (const auto& weak : objects_)
        if (auto object = weak.lock()) object->sdk_ = nullptr;
}

void PrimaryAds::update() {
    queue_.update();
}

void PrimaryAds::initialize(std::function<void(std::optional<InitializationStatus>)> onComplete) {
    ++initializeCalls_;
    log("starting");
    after(config_.startLatency, [this, onComplete = std::move(onComplete)] {
        std::optional<InitializationStatus> status;
        // With failingStarts at 2, the first two answers carry no status and the third starts the
        // network. The count is read when the answer runs, not at the call.
        if (config_.failingStarts > 0) {
            --config_.failingStarts;
            log("start failed");
        } else {
            started_ = true;
            status = InitializationStatus{{{"primary", {true, "Ready"}}}};
            log("started");
        }
        if (onComplete) onComplete(status);
    });
}

void PrimaryAds::setRequestConfiguration(RequestConfiguration configuration) {
    requestConfiguration_ = std::move(configuration);
}

void PrimaryAds::openAdInspector(std::function<void(std::optional<AdError>)> onClosed) {
    after(config_.inspectorLatency, [this, onClosed = std::move(onClosed)] {
        std::optional<AdError> error = config_.inspectorError;
        if (!error && inspectorOpen_)
            error = AdError{ad_error::kInternal, "The ad inspector is already open."};
        if (!error && !host_.isOnline()) error = AdError{ad_error::kNetwork, "Network error."};
        if (error) {
            if (onClosed) onClosed(error);
            return;
        }
        log("ad inspector opened");
        inspectorOpen_ = true;
        inspectorClosed_ = onClosed;
    });
}

void PrimaryAds::closeAdInspector() {
    if (!inspectorOpen_) return;
    inspectorOpen_ = false;
    // The callback is moved out and the member cleared, so an inspector opened before the queued
    // report runs can't overwrite it.
    auto closed = std::move(inspectorClosed_);
    inspectorClosed_ = nullptr;
    after(0, [closed = std::move(closed)] {
        if (closed) closed(std::nullopt);
    });
}

int PrimaryAds::addAppStateListener(std::function<void(AppState)> listener) {
    appStateListeners_[nextListenerId_] = std::move(listener);
    return nextListenerId_++;
}

void PrimaryAds::notifyAppState(AppState state) {
    log(std::string("the app is in the ") + (state == AppState::Foreground ? "foreground" : "background"));
    after(0, [this, state] {
        // A listener may remove itself or others while being told.
        const auto listeners = appStateListeners_;
        // The loop walks the copy, and looking the id up in the live map skips a listener removed
        // earlier in the same round; one added meanwhile waits for the next notification.
        for (const auto& [id, listener] : listeners)
            if (appStateListeners_.contains(id) && listener) listener(state);
    });
}

std::optional<ShownAd> PrimaryAds::shownAd() const {
    if (!onScreen_) return std::nullopt;
    return onScreen_->info;
}

std::vector<BannerInfo> PrimaryAds::visibleBanners() const {
    std::vector<BannerInfo> banners;
    for (const auto& weak : objects_)
        if (auto object = weak.lock())
            if (auto banner = object->visibleBanner()) banners.push_back(*banner);
    return banners;
}

bool PrimaryAds::isBannerVisible(AdFormat format) const {
    const auto banners = visibleBanners();
    return std::any_of(banners.begin(), banners.end(),
                       [format](const BannerInfo& b) { return b.format == format; });
}

void PrimaryAds::closeShownAd() {
    if (!onScreen_) return;
    // Clearing the slot before the close is raised frees it for the next ad. The info was copied
    // at show time, so the close is counted and logged even if the game has dropped the ad.
    const OnScreen closing = *onScreen_;
    onScreen_.reset();
    ++countsOf(closing.info.format).closes;
    log(std::string(adFormatName(closing.info.format)) + " closed" +
        (closing.info.format == AdFormat::Rewarded && !closing.info.rewardEarned ? " before the reward"
                                                                                 : ""));
    if (auto ad = closing.ad.lock()) ad->raiseClosed();
}

void PrimaryAds::watchShownAdToEnd() {
    if (!onScreen_) return;
    if (onScreen_->info.format == AdFormat::Rewarded && !onScreen_->info.rewardEarned) {
        // Set before closeShownAd(), which reads it to choose its log text.
        onScreen_->info.rewardEarned = true;
        log("reward earned");
        if (auto ad = onScreen_->ad.lock()) static_cast<RewardedAd&>(*ad).raiseReward();
    }
    closeShownAd();
}

void PrimaryAds::request(AdFormat format, const std::string& adUnitId,
                         std::function<void(std::optional<AdError>)> answer) {
    ++countsOf(format).loads;
    log("loading " + std::string(adFormatName(format)) + " for " + adUnitId);
    after(config_.format(format).latency, [this, format, adUnitId, answer = std::move(answer)] {
        std::optional<AdError> error = decide(format);
        if (error) {
            ++countsOf(format).failures;
            log(std::string(adFormatName(format)) + " for " + adUnitId + " failed: " + error->toString());
        } else {
            ++countsOf(format).fills;
            log(std::string(adFormatName(format)) + " for " + adUnitId + " loaded");
        }
        answer(error);
    });
}

std::optional<AdError> PrimaryAds::decide(AdFormat format) {
    const FormatSettings& settings = config_.format(format);
    // Connectivity outranks a forced error, and both outrank the fill draw, so random_ isn't
    // touched unless the draw decides.
    if (!host_.isOnline()) return AdError{ad_error::kNetwork, "Network error."};
    if (settings.loadError) return settings.loadError;
    if (!drawFill(random_, settings.fillRate)) return AdError{ad_error::kNoFill, "No fill."};
    return std::nullopt;
}

void PrimaryAds::track(std::weak_ptr<PrimaryAdObject> object) {
    // Dropping dead entries on each addition keeps the list from growing with every ad loaded.
    std::erase_if(objects_, [](const auto& weak) { return weak.expired(); });
    objects_.push_back(std::move(object));
}

bool PrimaryAds::isTestAd(const std::string& adUnitId) const {
    const auto& ids = requestConfiguration_.testDeviceIds;
    return adUnitId.starts_with(kTestAdUnitPrefix) ||
           std::find(ids.begin(), ids.end(), config_.deviceId) != ids.end();
}

void PrimaryAds::putOnScreen(const std::shared_ptr<FullScreenAd>& ad) {
    const int serial = ++showSerial_;
    onScreen_ = OnScreen{ad, ShownAd{ad->format(), ad->adUnitId(), isTestAd(ad->adUnitId()), false}, serial};
    ++countsOf(ad->format()).shows;
    log("showing " + std::string(adFormatName(ad->format())) + " " + ad->adUnitId());
    const FormatSettings& settings = config_.format(ad->format());
    if (!settings.autoCloseSeconds) return;
    const bool watch = settings.watchToEnd;
    // The serial ties the timer to one showing. If ad 1 is closed by hand and ad 2 goes up before
    // the first timer fires, that timer finds serial 2 instead of 1 and leaves ad 2 alone.
    after(*settings.autoCloseSeconds, [this, serial, watch] {
        if (!onScreen_ || onScreen_->serial != serial) return;
        if (watch)
            watchShownAdToEnd();
        else
            closeShownAd();
    });
}

}  // namespace rr::sdk
