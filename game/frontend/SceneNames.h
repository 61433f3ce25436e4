#pragma once
// The names by which the menu screens load the scenes of the game.

#include <string>

namespace rr::scenes {

inline constexpr const char* kMainMenu = "MainMenu";
inline constexpr const char* kModeSelection = "ModeSelection";
inline constexpr const char* kLevelSelection = "LevelSelection";
inline constexpr const char* kCharacterSelection = "CharacterSelection";
inline constexpr const char* kVehicleSelection = "VehicleSelection";
inline constexpr const char* kGamePlayOri = "GamePlay-ori";
inline constexpr const char* kGamePlay = "GamePlay";

// The gameplay scene named after a level: level 3 plays "GamePlay-3".
inline std::string gamePlayOfLevel(int level) { return "GamePlay-" + std::to_string(level); }

}  // namespace rr::scenes
