#pragma once
// Settings of this build that the game links to. Change them here and nowhere else.

namespace rr::build {

inline constexpr const char* kStoreAddress = "https://play.google.com";
inline constexpr const char* kApplicationId = "com.rescuerig.game";
inline constexpr const char* kDeveloperPage = "https://play.google.com/store/apps/dev?id=RescueRigStudio";

}  // namespace rr::build
