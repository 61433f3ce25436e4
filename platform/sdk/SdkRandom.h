#pragma once
// The one random decision the simulated networks make: whether a request fills.

#include <random>

namespace rr::sdk {

// Draws only for a rate strictly between 0 and 1, so switching fill fully on or off mid-run leaves
// the seeded sequence where it was.
inline bool drawFill(std::mt19937& random, double fillRate) {
    if (fillRate >= 1) return true;
    if (fillRate <= 0) return false;
    return std::uniform_real_distribution<double>(0, 1)(random) < fillRate;
}

}  // namespace rr::sdk
