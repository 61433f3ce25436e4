#include "platform/animation/PosedTransform.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/components/Animator.h"
#include "platform/engine/GameObject.h"

namespace rr {

namespace {

glm::mat4 placement(const Transform& t) {
    glm::mat4 m = glm::translate(glm::mat4(1), t.position());
    m *= glm::mat4_cast(t.rotation());
    return glm::scale(m, t.lossyScale());
}

}  // namespace

glm::mat4 poseMatrix(const Pose& pose) {
    glm::mat4 m = glm::translate(glm::mat4(1), pose.position);
    m *= glm::mat4_cast(quatFromEuler(pose.rotation));
    return glm::scale(m, pose.scale);
}

glm::mat4 posedWorld(const Transform& transform, const glm::mat4& world) {
    glm::mat4 drawn = world;
    // From the object outwards, each pose applies in its own object's space: an ancestor's
    // turns the whole subtree about the ancestor, the object's own only the object.
    for (const Transform* t = &transform; t; t = t->parent()) {
        const Animator* animator = t->gameObject().getComponent<Animator>();
        if (!animator) continue;
        const Pose pose = animator->pose();
        if (pose == Pose{}) continue;
        if (t == &transform) {
            drawn = drawn * poseMatrix(pose);
        } else {
            const glm::mat4 at = placement(*t);
            drawn = at * poseMatrix(pose) * glm::inverse(at) * drawn;
        }
    }
    return drawn;
}

}  // namespace rr
