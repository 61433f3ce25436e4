/*
 * Turns an arrow each frame so that, seen through the camera in use, it points to where its parent
 * is heading. lateUpdate takes the parent's forward direction, viewInUse picks the most recently
 * shown camera, and facing combines the two into a rotation. Without a parent or a shown camera
 * the arrow keeps its last rotation.
 */
#include "game/cameras/ArrowFace.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Engine.h"

namespace rr {

void ArrowFace::reflect(Reflect<ArrowFace>& r) { r.field("views", &ArrowFace::views).field("lean", &ArrowFace::lean); }

std::string ArrowFace::validate() const { return lean >= 0 && lean <= 1 ? "" : "lean: must lie from 0 to 1"; }

void ArrowFace::lateUpdate() {
    const Transform* pointer = transform().parent();
    const Transform* view = viewInUse();
    if (!pointer || !view) return;
    const Vec3 towards = pointer->forward();
    if (towards.x * towards.x + towards.z * towards.z < 1e-6f) return;  // straight up or down: keep the last
    transform().setRotation(facing(towards, view->rotation(), lean));
}

const Transform* ArrowFace::viewInUse() {
    ++frame_;
    shownSince_.resize(views.size(), -1);
    const Transform* inUse = nullptr;
    long since = -1;
    for (size_t i = 0; i < views.size(); ++i) {
        if (!views[i] || !views[i]->gameObject().activeInHierarchy()) {
            // Forgetting the stamp lets a view that is shown again count as the newest.
            shownSince_[i] = -1;
            continue;
        }
        if (shownSince_[i] < 0) shownSince_[i] = frame_;
        // The strict comparison means that of views first seen in the same frame, the earliest in
        // the list wins.
        if (shownSince_[i] > since) inUse = &*views[i], since = shownSince_[i];
    }
    return inUse;
}

Quat ArrowFace::facing(const Vec3& towards, const Quat& camera, float lean) {
    const Vec3 flat(towards.x, 0, towards.z);
    if (glm::length(flat) < 1e-6f) return glm::identity<Quat>();
    const Vec3 d = glm::normalize(flat);
    const Vec3 right = camera * Vec3(1, 0, 0), up = camera * Vec3(0, 1, 0), ahead = camera * Vec3(0, 0, 1);
    // The destination's bearing from the camera's heading: 0 ahead, 90 degrees to the right.
    const Vec3 aheadFlat = glm::normalize(Vec3(ahead.x, 0, ahead.z) + Vec3(1e-6f, 0, 0));
    const Vec3 rightFlat = glm::normalize(Vec3(right.x, 0, right.z) + Vec3(0, 0, 1e-6f));
    const float bearing = std::atan2(glm::dot(d, rightFlat), glm::dot(d, aheadFlat));
    // A lean of 0 turns the face straight back at the camera, and 1 turns it to the sky.
    const Vec3 face = glm::normalize(glm::mix(-ahead, Vec3(0, 1, 0), std::clamp(lean, 0.0f, 1.0f)));
    // Up on the screen means ahead: a destination 90 degrees to the right gives cosine 0 and sine
    // 1, so the arrow points along the camera's right.
    const Vec3 wanted = up * std::cos(bearing) + right * std::sin(bearing);
    // Square to the face: leant back, the arrow still points across it.
    Vec3 along = wanted - glm::dot(wanted, face) * face;
    if (glm::length(along) < 1e-6f) along = up;
    return quatLookRotation(glm::normalize(along), face);
}

}  // namespace rr
