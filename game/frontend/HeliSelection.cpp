/*
 * Supplies what the base screen leaves open: the flag key and the reflection entry.
 */
#include "game/frontend/HeliSelection.h"

#include "game/state/GameConstants.h"

namespace rr {

void HeliSelection::reflect(Reflect<HeliSelection>& r) { reflectShared(r); }

const std::string& HeliSelection::flagKey() const { return GameConstants::heli; }

}  // namespace rr
