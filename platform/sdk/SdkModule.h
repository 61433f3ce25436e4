#pragma once
// The simulated ad networks and analytics service of a running game, plugged into the engine:
// they see its real-time clock, its connectivity and its log, post their callbacks to its
// main-thread queue, and get their update once a frame.

#include <memory>

#include "platform/engine/EngineModule.h"
#include "platform/sdk/AnalyticsSdk.h"
#include "platform/sdk/PrimaryAds.h"
#include "platform/sdk/SdkHost.h"
#include "platform/sdk/SecondaryAds.h"

namespace rr {
class Engine;
}

namespace rr::sdk {

class SdkModule final : public EngineModule, public SdkHost {
public:
    // Files (the consent record, the analytics event log) go to the engine's data folder.
    explicit SdkModule(Engine& engine);
    ~SdkModule() override;

    PrimaryAds& primary() { return *primary_; }
    SecondaryAds& secondary() { return *secondary_; }
    AnalyticsSdk& analytics() { return *analytics_; }

    // The player's close button on the full-screen ad on screen: the primary network's, drawn
    // over the secondary's, else the secondary's (skipped, as its close is). False if none.
    bool closeShownAd();

    // EngineModule
    void beforeUpdates() override;  // the back key closes the full-screen ad; the game under it hears nothing
    void frame() override;
    void applicationPaused(bool paused) override;

    // SdkHost
    double realTime() const override;
    void postToMainThread(std::function<void()> action) override;
    bool isOnline() const override;
    void log(const std::string& line) override;
    void logError(const std::string& line) override;

private:
    Engine& engine_;
    std::unique_ptr<PrimaryAds> primary_;
    std::unique_ptr<SecondaryAds> secondary_;
    std::unique_ptr<AnalyticsSdk> analytics_;
};

}  // namespace rr::sdk
