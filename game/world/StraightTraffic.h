#pragma once
// Keeps a traffic vehicle upright: every frame its local pitch and roll are taken away and its
// heading kept.

#include "platform/engine/Component.h"

namespace rr {

class StraightTraffic : public Component {
public:
    static void reflect(Reflect<StraightTraffic>& r);
    void update() override;
};

}  // namespace rr
