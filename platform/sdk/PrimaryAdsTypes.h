#pragma once
// Plain data of the simulated primary ad network: formats, sizes, errors and the settings that
// decide how it behaves (fill, latency, failures), all changeable while it runs.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/sdk/ConsentTypes.h"

namespace rr::sdk {

enum class AdFormat { Banner, MediumRectangle, Interstitial, Rewarded, AppOpen };
inline constexpr int kAdFormatCount = 5;
const char* adFormatName(AdFormat format);

// Anchor positions of banner views, numbered as the game's scene settings number them.
enum class AdPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };

enum class AdOrientation { LandscapeLeft, LandscapeRight, Portrait };

enum class AppState { Foreground, Background };

struct AdSize {
    int width = 320;
    int height = 50;
    bool fullWidth = false;  // the smart banner spans the screen width

    static constexpr AdSize banner() { return {320, 50, false}; }
    static constexpr AdSize smartBanner() { return {0, 50, true}; }
    static constexpr AdSize mediumRectangle() { return {300, 250, false}; }
    bool operator==(const AdSize&) const = default;
};

// A plain ad request; the game sends no extras.
struct AdRequest {};

struct RequestConfiguration {
    std::vector<std::string> testDeviceIds;
};

struct AdError {
    int code = 0;
    std::string message;
    std::string toString() const;
};

// Codes the network answers with.
namespace ad_error {
inline constexpr int kInternal = 0;
inline constexpr int kInvalidRequest = 1;
inline constexpr int kNetwork = 2;
inline constexpr int kNoFill = 3;
inline constexpr int kAdReused = 4;
inline constexpr int kAdExpired = 5;
inline constexpr int kAnotherAdShowing = 6;
}  // namespace ad_error

struct AdapterStatus {
    bool ready = true;
    std::string description;
};

struct InitializationStatus {
    std::map<std::string, AdapterStatus> adapters;
};

struct Reward {
    std::string type = "coins";
    double amount = 1;
};

struct FormatSettings {
    double fillRate = 1.0;                     // share of requests that fill: 1 every one, 0 none
    double latency = 1.0;                      // real seconds from a request to its answer
    std::optional<AdError> loadError{};        // every request fails with this, whatever the fill
    std::optional<AdError> showError{};        // every show fails with this (full-screen formats)
    double expirySeconds = 0;                  // a loaded full-screen ad can't be shown after this; 0: never
    double refreshSeconds = 0;                 // a loaded banner view fetches a new ad this often; 0: never
    std::optional<double> autoCloseSeconds{};  // the player closes a shown full-screen ad after this
    bool watchToEnd = true;                    // on auto-close a rewarded video was watched to the end
};

struct PrimaryAdsConfig {
    double startLatency = 0.5;
    int failingStarts = 0;  // the next this many initialize calls report no status
    FormatSettings banner;
    FormatSettings mediumRectangle;
    FormatSettings interstitial;
    FormatSettings rewarded;
    // The networks advise against showing an app-open ad older than four hours.
    FormatSettings appOpen = {.expirySeconds = 4 * 3600.0};
    Reward reward;
    double inspectorLatency = 0.5;
    std::optional<AdError> inspectorError;  // the inspector can't open and reports this
    std::uint32_t seed = 1;                 // for fill rates between 0 and 1
    // This device's identifier, as test-device lists and the consent debug settings name it.
    std::string deviceId = "SIMULATOR";
    ConsentConfig consent;

    FormatSettings& format(AdFormat f);
    const FormatSettings& format(AdFormat f) const;
};

struct FormatCounts {
    int loads = 0;  // requests made
    int fills = 0;
    int failures = 0;
    int shows = 0;  // full-screen: shown; banners: began showing an ad
    int showFailures = 0;
    int closes = 0;
};

// The full-screen ad on screen, as the simulator and a windowed client see it.
struct ShownAd {
    AdFormat format = AdFormat::Interstitial;
    std::string adUnitId;
    bool testAd = false;
    bool rewardEarned = false;
};

struct BannerInfo {
    AdFormat format = AdFormat::Banner;
    std::string adUnitId;
    AdSize size;
    AdPosition position = AdPosition::Bottom;
    bool testAd = false;
};

// The network's published test ad units all live under this publisher.
inline constexpr const char* kTestAdUnitPrefix = "ca-app-pub-3940256099942544/";

}  // namespace rr::sdk
