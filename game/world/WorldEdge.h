#pragma once
// The edge of the map for what walks: each of `keep` that stands outside the rectangle from `min`
// to `max` (world x and z; y is left alone) is put back on its border after every frame's moves.
// The robot walks as a kinematic body, which no collider stops, so the sea wall round the city
// holds the fire truck and the flying truck and this holds the robot, at the wall's foot.

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace rr {

class WorldEdge : public Component {
public:
    static void reflect(Reflect<WorldEdge>& r);

    Vec3 min{0};
    Vec3 max{0};
    std::vector<Ref<GameObject>> keep;

    void lateUpdate() override;
    std::string validate() const override;

    // `at` moved inside the rectangle along x and z, at its nearest point.
    static Vec3 inside(const Vec3& at, const Vec3& min, const Vec3& max);
};

}  // namespace rr
