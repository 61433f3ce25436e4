#include "platform/sdk/SdkModule.h"

#include "platform/engine/Engine.h"

namespace rr::sdk {

SdkModule::SdkModule(Engine& engine) : engine_(engine) {
    const std::filesystem::path& data = engine.dataDir();
    PrimaryAdsConfig primary;
    if (!data.empty()) primary.consent.storePath = (data / "consent.json").string();
    primary_ = std::make_unique<PrimaryAds>(*this, primary);
    secondary_ = std::make_unique<SecondaryAds>(*this);
    AnalyticsConfig analytics;
    if (!data.empty()) analytics.logPath = (data / "analytics.jsonl").string();
    analytics_ = std::make_unique<AnalyticsSdk>(*this, analytics);
}

SdkModule::~SdkModule() = default;

void SdkModule::frame() {
    primary_->update();
    secondary_->update();
}

double SdkModule::realTime() const { return engine_.time().realtimeSinceStartup(); }
void SdkModule::postToMainThread(std::function<void()> action) { engine_.postToMainThread(std::move(action)); }
bool SdkModule::isOnline() const { return engine_.platform().isOnline(); }
void SdkModule::log(const std::string& line) { engine_.log().info(line); }

}  // namespace rr::sdk
