#include "platform/sdk/SdkModule.h"

#include "platform/engine/Engine.h"
#include "platform/sdk/SdkSettings.h"

namespace rr::sdk {

namespace {

// A bad file must not keep the game from starting: its errors go to the log and the networks run
// on their plain settings, none of the file's, so what a tester sees is never half of it.
SdkSettings settingsOf(Engine& engine) {
    const std::filesystem::path file = networkSettingsFile(engine.networkSettings(), engine.contentDir());
    if (file.empty()) return {};
    SdkSettingsRead read = readSdkSettings(file);
    if (read.ok()) return read.settings;
    for (const std::string& error : read.errors) engine.log().error(error);
    engine.log().error("The ad networks run on their plain settings: " + file.string() + " has errors.");
    return {};
}

}  // namespace

SdkModule::SdkModule(Engine& engine) : engine_(engine) {
    const std::filesystem::path& data = engine.dataDir();
    SdkSettings settings = settingsOf(engine);
    engine.platform().setSimulatedOnline(settings.connected);
    if (!data.empty()) settings.primary.consent.storePath = (data / "consent.json").string();
    primary_ = std::make_unique<PrimaryAds>(*this, settings.primary);
    secondary_ = std::make_unique<SecondaryAds>(*this, settings.secondary);
    AnalyticsConfig analytics;
    if (!data.empty()) analytics.logPath = (data / "analytics.jsonl").string();
    analytics_ = std::make_unique<AnalyticsSdk>(*this, analytics);
}

SdkModule::~SdkModule() = default;

bool SdkModule::closeShownAd() {
    if (primary_->shownAd()) {
        primary_->closeShownAd();
        return true;
    }
    if (secondary_->shownPlacement()) {
        secondary_->closeShownAd();
        return true;
    }
    return false;
}

void SdkModule::beforeUpdates() {
    Input& input = engine_.input();
    // As on a phone, a full-screen ad is over the game: its back key closes the ad alone.
    if (input.getKeyUp(Input::kBackKey) && closeShownAd()) input.takeKeyUp(Input::kBackKey);
}

void SdkModule::frame() {
    primary_->update();
    secondary_->update();
}

void SdkModule::applicationPaused(bool paused) {
    primary_->notifyAppState(paused ? AppState::Background : AppState::Foreground);
}

double SdkModule::realTime() const { return engine_.time().realtimeSinceStartup(); }
void SdkModule::postToMainThread(std::function<void()> action) { engine_.postToMainThread(std::move(action)); }
bool SdkModule::isOnline() const { return engine_.platform().isOnline(); }
void SdkModule::log(const std::string& line) { engine_.log().info(line); }
void SdkModule::logError(const std::string& line) { engine_.log().error(line); }

}  // namespace rr::sdk
