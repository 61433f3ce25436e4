#pragma once
// Placement of an object: local position, rotation and scale under its parent.
// The world placement is worked out from the parent's at the first ask after a change and kept
// until the next one, so an ask costs the same at any depth. A change marks the transform and
// everything under it as changed, and bumps their versions.

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace rr {

class GameObject;

enum class Space { Self, World };

class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(owner) {}

    GameObject& gameObject() const { return owner_; }
    const std::shared_ptr<LifeToken>& lifeToken() const;

    Transform* parent() const { return parent_; }
    const std::vector<Transform*>& children() const { return children_; }
    // Reparents; keepWorld keeps the world placement, else the local values stay.
    void setParent(Transform* parent, bool keepWorld = true);
    Transform* find(std::string_view path) const;

    Vec3 localPosition() const { return localPosition_; }
    Quat localRotation() const { return localRotation_; }
    Vec3 localScale() const { return localScale_; }
    Vec3 localEulerAngles() const { return eulerFromQuat(localRotation_); }
    void setLocalPosition(const Vec3& p) {
        localPosition_ = p;
        changed();
    }
    void setLocalRotation(const Quat& q) {
        localRotation_ = glm::normalize(q);
        changed();
    }
    void setLocalScale(const Vec3& s) {
        localScale_ = s;
        changed();
    }
    void setLocalEulerAngles(const Vec3& e) {
        localRotation_ = quatFromEuler(e);
        changed();
    }

    Vec3 position() const { return world().position; }
    Quat rotation() const { return world().rotation; }
    Vec3 eulerAngles() const { return eulerFromQuat(rotation()); }
    Vec3 lossyScale() const { return world().scale; }
    // Differs from any earlier value once the world placement may have moved (its own, a
    // parent's, or a new parent), so a reader can tell "unchanged" without comparing poses.
    uint64_t version() const { return version_; }
    void setPosition(const Vec3& p);
    void setRotation(const Quat& q);
    void setEulerAngles(const Vec3& e) { setRotation(quatFromEuler(e)); }

    Vec3 forward() const { return rotation() * Vec3(0, 0, 1); }
    Vec3 right() const { return rotation() * Vec3(1, 0, 0); }
    Vec3 up() const { return rotation() * Vec3(0, 1, 0); }

    void translate(const Vec3& delta, Space space = Space::Self);
    void rotate(const Vec3& eulerDegrees, Space space = Space::Self);
    void rotateAround(const Vec3& point, const Vec3& axis, float degrees);
    void lookAt(const Vec3& target, const Vec3& up = Vec3(0, 1, 0));
    void lookAt(const Transform& target, const Vec3& up = Vec3(0, 1, 0)) { lookAt(target.position(), up); }

    Vec3 transformPoint(const Vec3& local) const;
    Vec3 inverseTransformPoint(const Vec3& world) const;
    Vec3 transformDirection(const Vec3& local) const { return rotation() * local; }

private:
    friend class GameObject;
    friend class Engine;
    struct World {
        Vec3 position{0, 0, 0};
        Quat rotation = glm::identity<Quat>();
        Vec3 scale{1, 1, 1};
    };
    const World& world() const {
        if (worldStale_) updateWorld();
        return world_;
    }
    void updateWorld() const;
    // A stale transform has every transform under it stale too, so marking stops at one.
    void changed() {
        if (!worldStale_) markStale();
    }
    void markStale();

    GameObject& owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vec3 localPosition_{0, 0, 0};
    Quat localRotation_ = glm::identity<Quat>();
    Vec3 localScale_{1, 1, 1};
    mutable World world_;
    mutable bool worldStale_ = true;
    uint64_t version_ = 0;
};

}  // namespace rr
