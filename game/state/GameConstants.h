#pragma once
// The game state that outlives a scene: menu choices, the current level's progress, run-wide
// flags, and the names of every key in the preference store. Nothing here is saved by itself;
// whoever must keep a value writes it to the store under one of these keys.

#include <string>

namespace rr {

struct GameConstants {
    // Menu choices.
    static int activeLevel;
    static int activeMode;
    static int activeCharacter;    // 0: none picked
    static int activeControlType;  // 1 buttons, 2 steering wheel, 3 tilt

    // Progress of the level being played; cleared when a gameplay scene starts (but isRobot,
    // isHeliInAir and isHeliActive).
    static bool isLevelComplete;
    static bool isLevelFail;
    static int enemyDeadCount;
    static int hitCount;
    static constexpr int kHitsThatFail = 5;  // the hit that loses the level
    static bool firstObjectiveCleared;
    static bool isWaterOn;
    static bool isRobot;
    static bool isHeliInAir;
    static bool isHeliActive;

    // Run-wide.
    static int rateUsCount;
    static bool policyPanelOn;
    static bool firstTimeCheck;

    // Preference keys.
    static std::string unlockedLevels;
    static std::string rateUs;
    static std::string ambulance;
    static std::string privacy;
    static std::string heli;
    static std::string currency;
    static std::string tutorial1;
    static std::string tutorial2;
    static std::string tutorial3;
    static std::string tutorial4;
    static std::string isSoundActive;
    static std::string isShadowActive;
    static std::string musicVolume;    // float, 0 to 1, default 1
    static std::string effectsVolume;  // float, 0 to 1, default 1

    // Store links.
    static std::string rateUsLink;
    static std::string moreAppsLink;
};

}  // namespace rr
