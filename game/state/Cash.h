#pragma once
// The player's cash as the game reads it from the store. A stored value that no play could have
// made (not a number, infinite, beyond a billion either way, as a damaged or edited store may
// hold) is clamped, so every sum, comparison and text of it stays an ordinary amount.

namespace rr {

class PreferenceStore;

inline constexpr float kMaxCash = 1e9f;

float clampCash(float cash);
// "currency", default 0, clamped.
float storedCash(const PreferenceStore& prefs);

}  // namespace rr
