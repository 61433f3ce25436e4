#pragma once
// A path for movers: its points are `points`, in order, or, while that list is empty, the
// children of its object in child order.

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace rr {

class WaypointPath : public Component {
public:
    static void reflect(Reflect<WaypointPath>& r);

    size_t pointCount() const;
    Vec3 point(size_t index) const;  // world position

    std::vector<Ref<Transform>> points;
};

}  // namespace rr
