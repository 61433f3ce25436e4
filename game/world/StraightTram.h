#pragma once
// Holds a tram on its line: every frame its local rotation is set back to a heading of 90
// degrees, level, whatever turned it.

#include "platform/engine/Component.h"

namespace rr {

class StraightTram : public Component {
public:
    static void reflect(Reflect<StraightTram>& r);
    void update() override;
};

}  // namespace rr
