/*
 * Simulates an ad network in memory: a request updates its tallies at once, while its answer goes
 * through after() into queue_ and reaches the listener when update() runs. A load fills only if
 * the network has started by the time its answer is due, and a show uses up that fill. loaded_
 * holds the placements ready to show, and onScreen_ holds the single ad being shown. Each shown ad
 * ends in finishShow(), through the auto-close timer, a skip or a watch to the end.
 */
#include "platform/sdk/SecondaryAds.h"

#include "platform/sdk/SdkRandom.h"

namespace rr::sdk {

// An id without an entry gets a reference to the shared default, so a change made through it
// affects every placement that has no entry of its own.
PlacementSettings& SecondaryAdsConfig::settingsOf(const std::string& placementId) {
    auto it = placements.find(placementId);
    return it != placements.end() ? it->second : placement;
}

// The seed is read from config_, not from the moved-from parameter; this works because config_ is
// declared before random_. Changing the seed later through config() does not reseed random_.
SecondaryAds::SecondaryAds(SdkHost& host, SecondaryAdsConfig config)
    : host_(host), config_(std::move(config)), queue_(host), random_(config_.seed) {}

void SecondaryAds::update() {
    queue_.update();
}

void SecondaryAds::initialize(const std::string& gameId, bool testMode, SecondaryInitListener listener) {
    ++initializeCalls_;
    log("starting game " + gameId + (testMode ? " in test mode" : ""));
    // The delay is fixed now, but the checks run when the answer is due. If two calls are waiting,
    // the first to succeed sets the game id and test mode, and the second only hears completion.
    after(config_.startLatency, [this, gameId, testMode, listener = std::move(listener)] {
        // A call after the network is up only hears that it is.
        if (!initialized_) {
            std::optional<Failure<SecondaryInitError>> failure;
            // The first matching cause wins, so an empty id is reported even when the device is
            // offline.
            if (gameId.empty())
                failure = {SecondaryInitError::InvalidArgument, "The game identifier is empty."};
            else if (config_.startFailure)
                failure = config_.startFailure;
            else if (!host_.isOnline())
                failure = {SecondaryInitError::InternalError, "No internet connection."};
            if (failure) {
                log("start failed: " + failure->message);
                if (listener.onInitializationFailed)
                    listener.onInitializationFailed(failure->code, failure->message);
                // initialized_ stays false here, so a later initialize() goes through all the
                // checks again.
                return;
            }
            initialized_ = true;
            gameId_ = gameId;
            testMode_ = testMode;
            log("started");
        }
        if (listener.onInitializationComplete) listener.onInitializationComplete();
    });
}

std::optional<Failure<SecondaryLoadError>> SecondaryAds::decideLoad(const std::string& placementId) {
    const PlacementSettings& settings = config_.settingsOf(placementId);
    if (!initialized_)
        return Failure<SecondaryLoadError>{SecondaryLoadError::InitializeFailed,
                                           "The network has not started."};
    if (!host_.isOnline())
        return Failure<SecondaryLoadError>{SecondaryLoadError::InternalError, "No internet connection."};
    if (settings.loadFailure) return settings.loadFailure;
    // The draw comes last, so a load refused for another reason leaves random_ untouched and does
    // not shift the later fills of a seeded run.
    if (!drawFill(random_, settings.fillRate))
        return Failure<SecondaryLoadError>{SecondaryLoadError::NoFill, "No fill for " + placementId + "."};
    return std::nullopt;
}

void SecondaryAds::load(const std::string& placementId, SecondaryLoadListener listener) {
    ++counts_[placementId].loads;
    log("loading " + placementId);
    // Only the latency is read at the call. With a latency of 1.0, a connection lost after 0.5
    // seconds still fails this load. Until the answer comes, loads is ahead of fills plus
    // failures.
    after(config_.settingsOf(placementId).latency, [this, placementId, listener = std::move(listener)] {
        auto failure = decideLoad(placementId);
        PlacementCounts& counts = counts_[placementId];
        if (failure) {
            ++counts.failures;
            log(placementId + " failed to load: " + failure->message);
            if (listener.onFailedToLoad)
                listener.onFailedToLoad(placementId, failure->code, failure->message);
            return;
        }
        ++counts.fills;
        // loaded_ is a set: two fills of one placement count as 2 in fills but allow only one
        // show.
        loaded_.insert(placementId);
        log(placementId + " loaded");
        // Called after the state is updated, so the listener can call show() for this placement
        // straight away.
        if (listener.onAdLoaded) listener.onAdLoaded(placementId);
    });
}

std::optional<Failure<SecondaryShowError>> SecondaryAds::showProblem(const std::string& placementId) {
    using F = Failure<SecondaryShowError>;
    if (!initialized_) return F{SecondaryShowError::NotInitialized, "The network has not started."};
    if (onScreen_) return F{SecondaryShowError::AlreadyShowing, "An ad is already on screen."};
    if (!loaded_.contains(placementId))
        return F{SecondaryShowError::NotReady, "Placement " + placementId + " is not ready."};
    if (!host_.isOnline()) return F{SecondaryShowError::NoConnection, "No internet connection."};
    // The configured failure comes after the checks of real state; when it is unset, the empty
    // optional means the show may go ahead.
    return config_.settingsOf(placementId).showFailure;
}

void SecondaryAds::show(const std::string& placementId, SecondaryShowListener listener) {
    PlacementCounts& counts = counts_[placementId];
    if (auto failure = showProblem(placementId)) {
        ++counts.showFailures;
        log(placementId + " failed to show: " + failure->message);
        // The failed show leaves loaded_ alone, so a fill that was there can still be used by a
        // later attempt.
        after(0, [placementId, failure = *failure, failed = listener.onShowFailure] {
            if (failed) failed(placementId, failure.code, failure.message);
        });
        return;
    }
    ++counts.shows;
    loaded_.erase(placementId);
    // The serial ties a timer to its own show. If show 1 closes by hand after 5 seconds of a 30
    // second timer and show 2 then starts, the old timer finds serial 2 and does nothing.
    const int serial = ++showSerial_;
    onScreen_ = OnScreen{placementId, listener, serial};
    log("showing " + placementId);
    after(0, [placementId, started = listener.onShowStart] {
        if (started) started(placementId);
    });
    const PlacementSettings& settings = config_.settingsOf(placementId);
    // Without this value the ad stays up until closeShownAd() or watchShownAdToEnd(), and other
    // shows fail with AlreadyShowing.
    if (settings.autoCloseSeconds) {
        after(*settings.autoCloseSeconds, [this, serial, watch = settings.watchToEnd] {
            if (onScreen_ && onScreen_->serial == serial)
                finishShow(watch ? ShowCompletionState::Completed : ShowCompletionState::Skipped);
        });
    }
}

void SecondaryAds::finishShow(ShowCompletionState state) {
    if (!onScreen_) return;
    const OnScreen closing = std::move(*onScreen_);
    // The screen is cleared before the completion is queued, so onShowComplete can start the next
    // show.
    onScreen_.reset();
    PlacementCounts& counts = counts_[closing.placementId];
    ++(state == ShowCompletionState::Completed ? counts.completed : counts.skipped);
    log(closing.placementId + (state == ShowCompletionState::Completed ? " watched to the end" : " skipped"));
    after(0, [placementId = closing.placementId, state, complete = closing.listener.onShowComplete] {
        if (complete) complete(placementId, state);
    });
}

void SecondaryAds::clickShownAd() {
    if (!onScreen_) return;
    after(0, [placementId = onScreen_->placementId, clicked = onScreen_->listener.onShowClick] {
        if (clicked) clicked(placementId);
    });
}

void SecondaryAds::closeShownAd() {
    finishShow(ShowCompletionState::Skipped);
}

void SecondaryAds::watchShownAdToEnd() {
    finishShow(ShowCompletionState::Completed);
}

std::optional<std::string> SecondaryAds::shownPlacement() const {
    if (!onScreen_) return std::nullopt;
    return onScreen_->placementId;
}

PlacementCounts SecondaryAds::counts(const std::string& placementId) const {
    // Uses find() because operator[] would add an entry for each id asked about, and cannot be
    // used in a const method.
    auto it = counts_.find(placementId);
    return it != counts_.end() ? it->second : PlacementCounts{};
}

void SecondaryAds::setMetaData(const MetaData& metaData) {
    auto& record = metaData_[metaData.category];
    for (const auto& [key, value] : metaData.entries) record[key] = value;
    log("metadata " + metaData.category + " set");
}

std::optional<MetaValue> SecondaryAds::metaValue(const std::string& category, const std::string& key) const {
    auto record = metaData_.find(category);
    if (record == metaData_.end()) return std::nullopt;
    auto entry = record->second.find(key);
    if (entry == record->second.end()) return std::nullopt;
    return entry->second;
}

}  // namespace rr::sdk
