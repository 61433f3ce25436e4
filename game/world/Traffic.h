#pragma once
// A city vehicle on its path: it stops when the player or another traffic vehicle comes into its
// trigger zone, wheels and all, and drives on 6 s after anything leaves the zone, provided what
// stopped it still exists. Its object carries the tag "traffic", the zone and the path mover.

#include "platform/engine/Component.h"

namespace rr {

class Traffic : public Component {
public:
    static void reflect(Reflect<Traffic>& r);

    static constexpr float kResumeDelay = 6;

    void onTriggerEnter(Collider& other) override;
    void onTriggerExit(Collider& other) override;

    void resumeMove();

private:
    void setTurning(bool on);

    Ref<GameObject> otherObj;  // the last player or vehicle that stopped this one
};

}  // namespace rr
