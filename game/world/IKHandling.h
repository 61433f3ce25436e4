#pragma once
// A character's right hand that reaches for a target: on each inverse-kinematics pass of the
// animator on the same object, the hand is drawn to `IKTarget` with the weight `IKWeight`
// (0 leaves it to the animation, 1 puts it on the target).

#include "platform/engine/Component.h"

namespace rr {

class Animator;

class IKHandling : public Component {
public:
    static void reflect(Reflect<IKHandling>& r);

    float IKWeight = 1;
    Ref<Transform> IKTarget;

    void start() override;
    void onAnimatorIK(int layer) override;

private:
    Ref<Animator> animator_;
};

}  // namespace rr
