/*
 * Gives the shared game state its storage and the values it holds when the program starts. Nothing
 * here resets a value later, so a change made in one scene is still there in the next until other
 * code writes it again.
 */
#include "game/state/GameConstants.h"

#include "game/state/BuildSettings.h"

namespace rr {

int GameConstants::activeLevel = 1;
int GameConstants::activeMode = 1;
int GameConstants::activeCharacter = 0;
int GameConstants::activeControlType = 1;

bool GameConstants::isLevelComplete = false;
bool GameConstants::isLevelFail = false;
int GameConstants::enemyDeadCount = 0;
int GameConstants::hitCount = 0;
bool GameConstants::firstObjectiveCleared = false;
bool GameConstants::isWaterOn = false;
bool GameConstants::isRobot = false;
bool GameConstants::isHeliInAir = false;
bool GameConstants::isHeliActive = false;

int GameConstants::rateUsCount = 0;
bool GameConstants::policyPanelOn = false;
bool GameConstants::firstTimeCheck = false;

// Each string holds the key itself, not the saved value: currency is the word "currency", not an
// amount. Changing one of these texts leaves whatever was stored under the old key unread.
std::string GameConstants::unlockedLevels = "unlockedLevels";
std::string GameConstants::rateUs = "rateUs";
std::string GameConstants::ambulance = "ambulance";
std::string GameConstants::privacy = "privacy";
std::string GameConstants::heli = "heli";
std::string GameConstants::currency = "currency";
std::string GameConstants::tutorial1 = "tutorial1";
std::string GameConstants::tutorial2 = "tutorial2";
std::string GameConstants::tutorial3 = "tutorial3";
std::string GameConstants::tutorial4 = "tutorial4";
std::string GameConstants::isSoundActive = "isSoundActive";
std::string GameConstants::isShadowActive = "isShadowActive";
std::string GameConstants::musicVolume = "musicVolume";
std::string GameConstants::effectsVolume = "effectsVolume";

// Wrapping the first piece in std::string makes each + join text.
std::string GameConstants::rateUsLink =
    std::string(build::kStoreAddress) + "/store/apps/details?id=" + build::kApplicationId;
std::string GameConstants::moreAppsLink = build::kDeveloperPage;

}  // namespace rr
