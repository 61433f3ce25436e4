/*
 * Limits cash amounts to the range from -kMaxCash to kMaxCash, both for a given value and for the
 * stored one.
 */
#include "game/state/Cash.h"

#include <algorithm>
#include <cmath>

#include "game/state/GameConstants.h"
#include "platform/prefs/PreferenceStore.h"

namespace rr {

float clampCash(float cash) {
    // Handled first, because every comparison with NaN is false and the clamp would let it
    // through; infinities do end at the limits.
    if (std::isnan(cash)) return 0.0f;
    return std::clamp(cash, -kMaxCash, kMaxCash);
}

float storedCash(const PreferenceStore& prefs) { return clampCash(prefs.getFloat(GameConstants::currency, 0.0f)); }

}  // namespace rr
