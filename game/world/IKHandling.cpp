/*
 * Draws an animated character's right hand towards a target: start() looks the animator up once,
 * and each inverse-kinematics pass gives it the weight and the target's position at that moment.
 */
#include "game/world/IKHandling.h"

#include "game/play/Required.h"
#include "platform/components/Animator.h"
#include "platform/engine/Engine.h"

namespace rr {

void IKHandling::reflect(Reflect<IKHandling>& r) {
    r.field("IKWeight", &IKHandling::IKWeight).field("IKTarget", &IKHandling::IKTarget);
}

void IKHandling::start() { animator_ = &required<Animator>(gameObject()); }

void IKHandling::onAnimatorIK(int) {
    animator_->setIKPositionWeight(AvatarIKGoal::RightHand, IKWeight);
    animator_->setIKPosition(AvatarIKGoal::RightHand, IKTarget->position());
}

}  // namespace rr
