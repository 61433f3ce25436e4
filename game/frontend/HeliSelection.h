#pragma once
// The flying-vehicle selection screen: two items, the second open while "heli" holds 1.

#include "game/frontend/TwoItemSelection.h"

namespace rr {

class HeliSelection : public TwoItemSelection {
public:
    static void reflect(Reflect<HeliSelection>& r);

protected:
    const std::string& flagKey() const override;
};

}  // namespace rr
