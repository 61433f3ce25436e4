/*
 * Counts the free character as owned without reading the store, and any other item only when its
 * own key holds exactly 1.
 */
#include "game/state/Characters.h"

#include <fmt/format.h>

#include "platform/prefs/PreferenceStore.h"

namespace rr {

std::string characterBoughtKey(int item) { return fmt::format("character{}Bought", item); }

bool ownsCharacter(const PreferenceStore& prefs, int item) {
    return item == kFreeCharacter || prefs.getInt(characterBoughtKey(item), 0) == 1;
}

}  // namespace rr
