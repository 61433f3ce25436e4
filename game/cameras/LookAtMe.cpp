/*
 * Exposes the gameplay manager reference to reflection under the name gpm.
 */
#include "game/cameras/LookAtMe.h"

#include "game/play/GamePlayManager.h"
#include "platform/engine/Reflection.h"

namespace rr {

void LookAtMe::reflect(Reflect<LookAtMe>& r) { r.field("gpm", &LookAtMe::gpm); }

}  // namespace rr
