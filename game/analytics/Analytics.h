#pragma once
// What the game tells the analytics service: screens, level progress, rewards and the exit,
// as design, progression and ad events with fixed identifiers.

#include <string>

namespace rr {

namespace sdk {
class AnalyticsSdk;
}

class Analytics {
public:
    // The analytics SDK of this run; set once by the game's set-up.
    static void attach(sdk::AnalyticsSdk* sdk);

    static void initialize(bool val);
    static void LogScreen(const std::string& screenName);
    static void LogEvent(const std::string& eventCategory, const std::string& eventName, float value);
    static void LogLevelStart(int levelNo);
    static void LogLevelComplete(int levelNo);
    static void LogLevelFail(int levelNo);
    static void rewardedVideoFailed(const std::string& scene, int value);
    static void rewardGivenToUser(const std::string& scene, int value);
    static void GameOver();
};

}  // namespace rr
