/*
 * Ties the shared two-item screen to the ambulance constant as its flag key.
 */
#include "game/frontend/AmbSelection.h"

#include "game/state/GameConstants.h"

namespace rr {

void AmbSelection::reflect(Reflect<AmbSelection>& r) { reflectShared(r); }

const std::string& AmbSelection::flagKey() const { return GameConstants::ambulance; }

}  // namespace rr
