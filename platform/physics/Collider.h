#pragma once
// The shape of an object for physics. A collider on an object with a RigidBody, or on a child of
// one, is part of that body (the nearest body above it); any other collider is static. A trigger
// collider is a zone: nothing bumps into it, it reports what enters and leaves it.

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace rr {

class RigidBody;

// What a collider looks like to the physics, in its object's local space, before scaling.
struct ColliderShape {
    enum class Kind { Box, Sphere, Capsule, Mesh };
    Kind kind = Kind::Box;
    Vec3 size{1, 1, 1};  // box: full extents
    float radius = 0.5f;  // sphere, capsule
    float height = 2.0f;  // capsule: end to end, caps included
    int direction = 1;    // capsule axis: 0 x, 1 y, 2 z
    const std::vector<Vec3>* vertices = nullptr;  // mesh
    const std::vector<int>* triangles = nullptr;  // mesh: three vertex indexes a triangle

    static ColliderShape box(const Vec3& size) { return {.kind = Kind::Box, .size = size}; }
    static ColliderShape sphere(float radius) { return {.kind = Kind::Sphere, .radius = radius}; }
    static ColliderShape capsule(float radius, float height, int direction) {
        return {.kind = Kind::Capsule, .radius = radius, .height = height, .direction = direction};
    }
    static ColliderShape mesh(const std::vector<Vec3>& vertices, const std::vector<int>& triangles) {
        return {.kind = Kind::Mesh, .vertices = &vertices, .triangles = &triangles};
    }
    bool operator==(const ColliderShape&) const = default;
};

class Collider : public Component {
public:
    // The first rigid body found on this object or its parents, or null. Asked for every
    // collider at every step, so kept until a component or a parent changes.
    RigidBody* attachedRigidBody() const;
    virtual ColliderShape shape() const = 0;
    // Whether shape() still gives `before`, a shape this collider gave earlier: never yes once
    // it changed, and a no for an equal one (0 for -0) only sends the caller to a full look.
    // Asked of every resting collider at every step, so a collider compares only what can change.
    virtual bool shapeStill(const ColliderShape& before) const { return shape() == before; }

    bool isTrigger = false;
    Vec3 center{0, 0, 0};  // offset of the shape in the object's local space

protected:
    template <class T>
    static void reflectCommon(Reflect<T>& r) {
        r.template field<bool>("isTrigger", &T::isTrigger).template field<Vec3>("center", &T::center);
    }
    void onEnable() override;
    void onDisable() override;

private:
    mutable RigidBody* attachedBody_ = nullptr;
    mutable uint64_t attachedAt_ = 0;  // the engine's structure version it was found at
};

}  // namespace rr
