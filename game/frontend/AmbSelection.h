#pragma once
// The ambulance selection screen: two items, the second open while "ambulance" holds 1.

#include "game/frontend/TwoItemSelection.h"

namespace rr {

class AmbSelection : public TwoItemSelection {
public:
    static void reflect(Reflect<AmbSelection>& r);

protected:
    const std::string& flagKey() const override;
};

}  // namespace rr
