#pragma once
// What each level of the campaign starts with and pays: the player's form, the targets that
// win it (or that its briefing asks for), the cash reward and its line, the countdown and the
// briefing.

#include <optional>
#include <string>

namespace rr {

enum class PlayerForm { FireTruck, FlyingFireTruck, Robot };

struct LevelInfo {
    std::optional<PlayerForm> startingForm;  // none: the level is played with the scene's player
    std::optional<int> targets;              // none: no count of targets ever wins the level
    int cashReward;
    const char* rewardLine;
    float countdownSeconds;
    const char* briefing;
    bool cutScene;  // the level opens with a cut scene; without one its briefing opens at once
    // What the HUD counts down on a level no count wins: the knock-downs its briefing asks for.
    std::optional<int> askedCount = std::nullopt;
};

// Levels 1 to kLastLevel; any other number has no entry.
inline constexpr int kLastLevel = 10;
const LevelInfo* levelInfo(int level);

// Whether the player may switch forms in a level: only the levels that choose a starting form;
// the others are played with the scene's machine alone.
bool switchesForms(int level);

// The countdown of a level without an entry.
inline constexpr float kDefaultCountdownSeconds = 300.0f;

}  // namespace rr
