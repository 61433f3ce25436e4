/*
 * Reads waypoints from the explicit list or, when that is empty, from the child transforms.
 */
#include "platform/components/WaypointPath.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Reflection.h"

namespace rr {

void WaypointPath::reflect(Reflect<WaypointPath>& r) { r.field("points", &WaypointPath::points); }

size_t WaypointPath::pointCount() const { return points.empty() ? transform().children().size() : points.size(); }

// Chooses its source by the same test as pointCount; an index past the end throws.
Vec3 WaypointPath::point(size_t index) const {
    if (points.empty()) return transform().children().at(index)->position();
    return points.at(index)->position();
}

}  // namespace rr
