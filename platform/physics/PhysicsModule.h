#pragma once
// The physics of an engine, on Bullet: the engine's single instance of it lives among its modules
// (engine.module<PhysicsModule>()). Each fixed step it
//   1. raises the exit callbacks owed for colliders that left since the last step,
//   2. brings colliders and bodies in line with the transforms (the game may move anything),
//   3. steps the world and writes the poses and velocities of non-kinematic bodies back,
//   4. raises exit callbacks for pairs that came apart, then enter callbacks for new ones.
// Colliders and rigid bodies join it by themselves when they are enabled on a shown object.

#include <memory>

#include "platform/engine/EngineModule.h"
#include "platform/physics/Collision.h"
#include "platform/physics/VehicleWheels.h"

namespace rr {

class Engine;
class Collider;
class RigidBody;

namespace physics {
class World;
class ContactTracker;
class Vehicles;
struct RayCandidates;
}  // namespace physics

// The colliders that many rays inside one box may meet, gathered once by
// PhysicsModule::gatherRays and kept for reuse.
class RayBatch {
public:
    RayBatch();
    ~RayBatch();
    RayBatch(const RayBatch&) = delete;
    RayBatch& operator=(const RayBatch&) = delete;

private:
    friend class PhysicsModule;
    std::unique_ptr<physics::RayCandidates> candidates_;
};

class PhysicsModule : public EngineModule {
public:
    explicit PhysicsModule(Engine& engine);
    ~PhysicsModule() override;

    void fixedStep(float dt) override;
    void objectDestroyed(GameObject& object) override;

    // The nearest collider along the ray within `maxDistance`, as of the last step (or the last
    // syncTransforms). Triggers are passed through unless the options ask for them.
    bool raycast(const Vec3& origin, const Vec3& direction, float maxDistance, RaycastHit& hit,
                 const RaycastOptions& options = {}) const;
    // Many rays that all lie in the box from `lo` to `hi`, with the same options (a particle
    // system's flights in one step): the broadphase is asked once, for the box, and each ray
    // then tests only the colliders found there, with the answer raycast would give.
    void gatherRays(const Vec3& lo, const Vec3& hi, const RaycastOptions& options, RayBatch& batch) const;
    bool raycast(const RayBatch& batch, const Vec3& origin, const Vec3& direction, float maxDistance,
                 RaycastHit& hit) const;
    // Brings the world in line with the transforms now, for queries between steps.
    void syncTransforms();
    // Whether a collider on `a` (or below it) touches one on `b` (or below it) after the last step.
    bool touching(const GameObject& a, const GameObject& b) const;
    size_t contactCount() const;
    size_t colliderCount() const;
    size_t bodyCount() const;
    Vec3 gravity() const;
    void setGravity(const Vec3& gravity);

    // Puts `body` on wheels (built, or built again when the set-up changes, at the next step) and
    // drives them with `controls` from the next step on, until it is asked again or removed.
    void driveVehicle(const RigidBody& body, const VehicleSetup& setup, const VehicleControls& controls);
    void removeVehicle(const RigidBody& body);
    // The body's wheels after the last step; none when it has no vehicle yet.
    std::vector<WheelState> vehicleWheels(const RigidBody& body) const;
    size_t vehicleCount() const;

    // Called by the components themselves.
    void colliderEnabled(Collider& collider);
    void colliderDisabled(Collider& collider);
    void bodyEnabled(RigidBody& body);
    void bodyDisabled(RigidBody& body);

private:
    Engine& engine_;
    std::unique_ptr<physics::World> world_;
    std::unique_ptr<physics::ContactTracker> contacts_;
    std::unique_ptr<physics::Vehicles> vehicles_;  // before the world goes: they hold its bodies
};

}  // namespace rr
