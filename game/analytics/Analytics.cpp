/*
 * Turns moments of play into events on one shared SDK pointer, which attach must supply first:
 * until then every call here is silently dropped. Level calls send two records, a progression
 * event and a design event. Design events join their parts with colons, so level 7 starting gives
 * GamePlay:Levels:7.
 */
#include "game/analytics/Analytics.h"

#include <fmt/format.h>

#include <cmath>

#include "platform/sdk/AnalyticsSdk.h"

namespace rr {

namespace {
sdk::AnalyticsSdk* service = nullptr;

// Whole numbers are written without a point (3, not 3.0).
std::string numberText(float value) {
    // The bound keeps the cast within the range of long long, and the finite test sends NaN and
    // infinity to the general format. So 3.0 becomes 3, while 2.5 stays 2.5.
    if (std::isfinite(value) && std::floor(value) == value && std::abs(value) < 1e15f)
        return fmt::format("{}", static_cast<long long>(value));
    return fmt::format("{}", value);
}

void progression(sdk::ProgressionStatus status, int levelNo) {
    if (service) service->progressionEvent(status, "GamePlay", "Level", "", levelNo);
}
}  // namespace

void Analytics::attach(sdk::AnalyticsSdk* sdk) { service = sdk; }

void Analytics::initialize(bool) {
    if (service) service->start();
}

void Analytics::LogScreen(const std::string& screenName) {
    if (service) service->designEvent("screenName:" + screenName);
}

void Analytics::LogEvent(const std::string& eventCategory, const std::string& eventName, float value) {
    if (service) service->designEvent(eventCategory + ":" + eventName + ":" + numberText(value));
}

void Analytics::LogLevelStart(int levelNo) {
    progression(sdk::ProgressionStatus::Start, levelNo);
    // The level passes through float, which holds whole numbers exactly only up to 16777216.
    LogEvent("GamePlay", "Levels", static_cast<float>(levelNo));
}

void Analytics::LogLevelComplete(int levelNo) {
    progression(sdk::ProgressionStatus::Complete, levelNo);
    LogEvent("LevelComplete", "Levels", static_cast<float>(levelNo));
}

void Analytics::LogLevelFail(int levelNo) {
    progression(sdk::ProgressionStatus::Fail, levelNo);
    LogEvent("LevelFail", "Levels", static_cast<float>(levelNo));
}

void Analytics::rewardedVideoFailed(const std::string& scene, int value) {
    if (service) service->adEvent(sdk::AdAction::FailedShow, sdk::AdType::RewardedVideo, scene, std::to_string(value));
}

void Analytics::rewardGivenToUser(const std::string& scene, int value) {
    if (service) service->adEvent(sdk::AdAction::RewardReceived, sdk::AdType::RewardedVideo, scene, std::to_string(value));
}

void Analytics::GameOver() {
    if (service) service->endSession();
}

}  // namespace rr
