#pragma once
// The children of the bus scene: the references of that scene, kept for its authored content.
// It does nothing by itself.

#include <vector>

#include "platform/engine/Component.h"

namespace rr {

class WaypointPath;

class KidsAnimations : public Component {
public:
    static void reflect(Reflect<KidsAnimations>& r);

    std::vector<Ref<GameObject>> startingPoints;
    std::vector<Ref<GameObject>> kidsGoingInBus;
    std::vector<Ref<GameObject>> kidsComingOutOfBus;
    std::vector<Ref<WaypointPath>> paths;
    std::vector<Ref<GameObject>> busCam;
};

}  // namespace rr
