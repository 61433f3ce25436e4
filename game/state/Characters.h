#pragma once
// Which characters the player owns: the first is free; the others are bought once with cash and
// stay the player's, each purchase kept in the preference store under its own key. Only an owned
// character's skin reaches play.

#include <string>

namespace rr {

class PreferenceStore;

inline constexpr int kFreeCharacter = 1;

// The key under which the purchase of `item` (2 to 4) is kept, "character2Bought" for item 2; 1
// there means bought.
std::string characterBoughtKey(int item);
bool ownsCharacter(const PreferenceStore& prefs, int item);

}  // namespace rr
