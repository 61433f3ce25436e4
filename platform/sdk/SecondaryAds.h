#pragma once
// The simulated secondary ad network: placements loaded and shown by id with listeners, a start
// with a game identifier and test mode, and metadata records such as the user's consent
// ("gdpr" / "consent"). Everything it answers arrives from update().

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <variant>

#include "platform/sdk/SdkEventQueue.h"
#include "platform/sdk/SdkHost.h"

namespace rr::sdk {

enum class SecondaryInitError { Unknown, InternalError, InvalidArgument, AdBlockerDetected };
enum class SecondaryLoadError { Unknown, InitializeFailed, InternalError, InvalidArgument, NoFill, Timeout };
enum class SecondaryShowError {
    NotInitialized,
    NotReady,
    VideoPlayerError,
    InvalidArgument,
    NoConnection,
    AlreadyShowing,
    InternalError
};
enum class ShowCompletionState { Completed, Skipped };

struct SecondaryInitListener {
    std::function<void()> onInitializationComplete;
    std::function<void(SecondaryInitError, const std::string& message)> onInitializationFailed;
};

struct SecondaryLoadListener {
    std::function<void(const std::string& placementId)> onAdLoaded;
    std::function<void(const std::string& placementId, SecondaryLoadError, const std::string& message)>
        onFailedToLoad;
};

struct SecondaryShowListener {
    std::function<void(const std::string& placementId)> onShowStart;
    std::function<void(const std::string& placementId)> onShowClick;
    std::function<void(const std::string& placementId, ShowCompletionState)> onShowComplete;
    std::function<void(const std::string& placementId, SecondaryShowError, const std::string& message)>
        onShowFailure;
};

using MetaValue = std::variant<bool, double, std::string>;

// A named record of entries handed to the network, e.g. category "gdpr" with "consent" = true.
struct MetaData {
    std::string category;
    std::map<std::string, MetaValue> entries;

    void set(const std::string& key, MetaValue value) { entries[key] = std::move(value); }
};

template <class Code>
struct Failure {
    Code code;
    std::string message;
};

struct PlacementSettings {
    double fillRate = 1.0;                                   // share of loads that fill: 1 every one, 0 none
    double latency = 1.0;                                    // real seconds from a load to its answer
    std::optional<Failure<SecondaryLoadError>> loadFailure;  // every load fails with this
    std::optional<Failure<SecondaryShowError>> showFailure;  // every show fails with this
    std::optional<double> autoCloseSeconds;                  // the player closes a shown ad after this
    bool watchToEnd = true;                                  // on auto-close: completed, else skipped
};

struct SecondaryAdsConfig {
    double startLatency = 0.5;
    std::optional<Failure<SecondaryInitError>> startFailure;  // every start fails with this
    PlacementSettings placement;                              // for placements not named below
    std::map<std::string, PlacementSettings> placements;
    std::uint32_t seed = 1;

    PlacementSettings& settingsOf(const std::string& placementId);
};

struct PlacementCounts {
    int loads = 0;
    int fills = 0;
    int failures = 0;
    int shows = 0;
    int showFailures = 0;
    int completed = 0;
    int skipped = 0;
};

class SecondaryAds {
public:
    explicit SecondaryAds(SdkHost& host, SecondaryAdsConfig config = {});

    void update();

    void initialize(const std::string& gameId, bool testMode, SecondaryInitListener listener);
    bool isInitialized() const { return initialized_; }
    bool testMode() const { return testMode_; }
    const std::string& gameId() const { return gameId_; }
    int initializeCalls() const { return initializeCalls_; }

    void load(const std::string& placementId, SecondaryLoadListener listener);
    void show(const std::string& placementId, SecondaryShowListener listener);
    bool isLoaded(const std::string& placementId) const { return loaded_.contains(placementId); }

    // Entries of a category merge with those set before; a record may arrive before the start.
    void setMetaData(const MetaData& metaData);
    std::optional<MetaValue> metaValue(const std::string& category, const std::string& key) const;
    const std::map<std::string, std::map<std::string, MetaValue>>& metaData() const { return metaData_; }

    SecondaryAdsConfig& config() { return config_; }
    const SecondaryAdsConfig& config() const { return config_; }

    // What a player would see, and what a test or the simulator does as the player.
    PlacementCounts counts(const std::string& placementId) const;
    std::optional<std::string> shownPlacement() const;
    void clickShownAd();
    void closeShownAd();       // skipped
    void watchShownAdToEnd();  // completed

private:
    struct OnScreen {
        std::string placementId;
        SecondaryShowListener listener;
        int serial = 0;
    };

    double now() const { return queue_.now(); }
    void log(const std::string& line) { host_.log("SecondaryAds: " + line); }
    void after(double delay, std::function<void()> action) { queue_.after(delay, std::move(action)); }
    std::optional<Failure<SecondaryLoadError>> decideLoad(const std::string& placementId);
    std::optional<Failure<SecondaryShowError>> showProblem(const std::string& placementId);
    void finishShow(ShowCompletionState state);

    SdkHost& host_;
    SecondaryAdsConfig config_;
    SdkEventQueue queue_;
    std::mt19937 random_;
    bool initialized_ = false;
    bool testMode_ = false;
    std::string gameId_;
    int initializeCalls_ = 0;
    std::set<std::string> loaded_;
    std::map<std::string, PlacementCounts> counts_;
    std::map<std::string, std::map<std::string, MetaValue>> metaData_;
    std::optional<OnScreen> onScreen_;
    int showSerial_ = 0;
};

}  // namespace rr::sdk
