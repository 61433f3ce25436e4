#pragma once
// The settings file of the simulated ad networks: how they behave from the start of a run
// (connectivity, start-ups, fill and latency per format and placement, the consent flow, seeds).
// Every key is optional and a missing one keeps the network's own default. What the file gets
// wrong comes back as lines naming the file, the key's path and the problem; nothing throws.
//
// The file's shape, with the words of the simulator's commands:
//   { "connected": BOOL,
//     "primary": { "start": {"latency", "fail"}, "seed", "deviceId", "reward": {"type", "amount"},
//                  "inspector": {"latency", "error"}, "banner", "mrec", "interstitial", "rewarded",
//                  "appopen": {"fill", "latency", "error", ...} },
//     "consent": { "required", "answer", "delay", "updateLatency", "formLatency", "error", "formError" },
//     "secondary": { "start": {"latency", "fail"}, "seed", "placements": {"*" | ID: {"fill", ...}} } }

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "platform/sdk/PrimaryAdsTypes.h"
#include "platform/sdk/SecondaryAds.h"

namespace rr::sdk {

struct SdkSettings {
    bool connected = true;  // the device's connectivity at launch, where the platform can be switched
    PrimaryAdsConfig primary;  // with the consent flow; its store path is the data folder's business
    SecondaryAdsConfig secondary;
};

struct SdkSettingsRead {
    SdkSettings settings;  // the file's settings over the defaults, as far as they could be read
    std::vector<std::string> errors;
    bool ok() const { return errors.empty(); }
};

SdkSettingsRead readSdkSettings(const std::filesystem::path& file);
// `fileName` is what the error lines call the text.
SdkSettingsRead parseSdkSettings(std::string_view text, const std::string& fileName);

// Every key the file can hold, with the settings' values: what reading it gives back.
nlohmann::ordered_json sdkSettingsJson(const SdkSettings& settings);

// The settings file a run uses: the chosen one, else contentDir/settings/networks.json when it
// exists; empty when there is none.
std::filesystem::path networkSettingsFile(const std::filesystem::path& chosen, const std::filesystem::path& contentDir);

}  // namespace rr::sdk
