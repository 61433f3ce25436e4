/*
 * Changes an object's local placement and works out its world placement from its ancestors.
 * World-space setters turn the wanted value into the parent's space and store it as local. A
 * change marks the subtree stale, and the next read runs updateWorld, which asks the parent first
 * and so refreshes stale ancestors on the way.
 */
#include "platform/engine/Transform.h"

#include <algorithm>

#include "platform/engine/GameObject.h"

namespace rr {

const std::shared_ptr<LifeToken>& Transform::lifeToken() const { return owner_.lifeToken(); }

void Transform::setParent(Transform* parent, bool keepWorld) {
    if (parent == parent_) return;
    for (Transform* p = parent; p; p = p->parent_)
        if (p == this) return;  // a transform cannot become its own ancestor
    // Read before the links change: afterwards these would be worked out through the new parent.
    const Vec3 worldPos = position();
    const Quat worldRot = rotation();
    const Vec3 worldScale = lossyScale();
    if (parent_) std::erase(parent_->children_, this);
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    changed();
    if (keepWorld) {
        setPosition(worldPos);
        setRotation(worldRot);
        const Vec3 ps = parent_ ? parent_->lossyScale() : Vec3(1);
        // World scale 2 under a parent of scale 4 gives local 0.5.
        localScale_ = worldScale / ps;
        changed();
    }
    owner_.parentChanged();
}

// Walks down one name at a time; empty parts and "." stay put, so an empty path gives this
// transform itself. Among children of the same name the first wins, and a missing one gives null.
Transform* Transform::find(std::string_view path) const {
    const Transform* at = this;
    while (!path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (part.empty() || part == ".") continue;
        const Transform* next = nullptr;
        for (Transform* child : at->children_)
            if (child->owner_.name() == part) {
                next = child;
                break;
            }
        if (!next) return nullptr;
        at = next;
    }
    return const_cast<Transform*>(at);
}

void Transform::updateWorld() const {
    if (parent_) {
        // The same operations, in the same order, as transformPoint on the parent.
        const World& p = parent_->world();
        world_.position = p.position + p.rotation * (p.scale * localPosition_);
        world_.rotation = p.rotation * localRotation_;
        world_.scale = p.scale * localScale_;
    } else {
        world_ = {localPosition_, localRotation_, localScale_};
    }
    worldStale_ = false;
}

// Several changes before the next read raise the version once, since changed() skips a stale
// transform.
void Transform::markStale() {
    worldStale_ = true;
    ++version_;
    for (Transform* child : children_) child->changed();
}

void Transform::setPosition(const Vec3& p) {
    localPosition_ = parent_ ? parent_->inverseTransformPoint(p) : p;
    changed();
}

void Transform::setRotation(const Quat& q) {
    localRotation_ = glm::normalize(parent_ ? glm::inverse(parent_->rotation()) * q : q);
    changed();
}

void Transform::translate(const Vec3& delta, Space space) {
    setPosition(position() + (space == Space::Self ? rotation() * delta : delta));
}

void Transform::rotate(const Vec3& eulerDegrees, Space space) {
    const Quat r = quatFromEuler(eulerDegrees);
    // Multiplying on the right turns about the object's own axes, on the left about the world's.
    if (space == Space::Self)
        setLocalRotation(localRotation_ * r);
    else
        setRotation(r * rotation());
}

void Transform::rotateAround(const Vec3& point, const Vec3& axis, float degrees) {
    if (glm::length(axis) < 1e-6f) return;
    const Quat r = glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
    // A quarter turn about the y axis through the origin takes (1, 0, 0) to (0, 0, -1).
    setPosition(point + r * (position() - point));
    setRotation(r * rotation());
}

void Transform::lookAt(const Vec3& target, const Vec3& up) {
    const Vec3 dir = target - position();
    if (glm::length(dir) < 1e-6f) return;
    setRotation(quatLookRotation(dir, up));
}

Vec3 Transform::transformPoint(const Vec3& local) const {
    return position() + rotation() * (lossyScale() * local);
}

Vec3 Transform::inverseTransformPoint(const Vec3& world) const {
    const Vec3 s = lossyScale();
    // An axis scaled to 0 is divided by 1 instead, which keeps the result finite.
    const Vec3 safe(s.x == 0 ? 1 : s.x, s.y == 0 ? 1 : s.y, s.z == 0 ? 1 : s.z);
    return (glm::inverse(rotation()) * (world - position())) / safe;
}

}  // namespace rr
