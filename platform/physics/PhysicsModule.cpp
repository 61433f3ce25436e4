/*
 * Runs the fixed step and passes queries and component events on to the world, the contact tracker
 * and the vehicles. The tracker does not look into the world itself: each step hands it the
 * touches found there. Colliders and bodies may come and go between steps, and the exits this
 * causes are queued until a flush.
 */
#include "platform/physics/PhysicsModule.h"

#include "platform/engine/Engine.h"
#include "platform/physics/PhysicsContacts.h"
#include "platform/physics/PhysicsVehicles.h"
#include "platform/physics/PhysicsWorld.h"

namespace rr {

// The vehicles take a reference to the world, so it must be built first; members are built in the
// order the header declares them.
PhysicsModule::PhysicsModule(Engine& engine)
    : engine_(engine),
      world_(std::make_unique<physics::World>(engine.log())),
      contacts_(std::make_unique<physics::ContactTracker>(engine)),
      vehicles_(std::make_unique<physics::Vehicles>(*world_)) {}

// Defined here because the unique_ptrs need the complete physics types to delete them.
PhysicsModule::~PhysicsModule() = default;

void PhysicsModule::fixedStep(float dt) {
    // Flushed before the sync, so whatever these callbacks move is still picked up by this step.
    contacts_->flush();
    world_->sync(engine_.structureVersion());
    vehicles_->prepare(dt);
    world_->step(dt);
    world_->writeBack();
    vehicles_->readWheels();
    // Last, so the callbacks see the poses this step has written back.
    contacts_->update(world_->touches());
}

void PhysicsModule::objectDestroyed(GameObject&) {
    // The object's colliders left when it was hidden for destruction; the survivors hear of
    // it now, while the leaver still exists to be named.
    contacts_->flush();
}

bool PhysicsModule::raycast(const Vec3& origin, const Vec3& direction, float maxDistance, RaycastHit& hit,
                            const RaycastOptions& options) const {
    // A direction near zero cannot be normalized. Its length does not matter otherwise: (0, 0, 5)
    // with a maxDistance of 10 ends 10 units from the origin. On false `hit` is left as it was.
    if (glm::length(direction) < 1e-6f || maxDistance <= 0) return false;
    return world_->raycast(origin, origin + glm::normalize(direction) * maxDistance, options, hit);
}

RayBatch::RayBatch() : candidates_(std::make_unique<physics::RayCandidates>()) {}
RayBatch::~RayBatch() = default;

void PhysicsModule::gatherRays(const Vec3& lo, const Vec3& hi, const RaycastOptions& options, RayBatch& batch) const {
    // Replaces what the batch held. The options are kept in it, which is why the raycast over a
    // batch takes none.
    world_->gatherRayCandidates(lo, hi, options, *batch.candidates_);
}

bool PhysicsModule::raycast(const RayBatch& batch, const Vec3& origin, const Vec3& direction, float maxDistance,
                            RaycastHit& hit) const {
    if (glm::length(direction) < 1e-6f || maxDistance <= 0) return false;
    return world_->raycast(origin, origin + glm::normalize(direction) * maxDistance, *batch.candidates_, hit);
}

void PhysicsModule::syncTransforms() {
    world_->sync(engine_.structureVersion());
    // Rays pick their candidates by the broadphase's bounds, so new poses alone would not be
    // enough.
    world_->refreshBounds();
}
bool PhysicsModule::touching(const GameObject& a, const GameObject& b) const { return contacts_->touching(a, b); }
size_t PhysicsModule::contactCount() const { return contacts_->pairCount(); }
size_t PhysicsModule::colliderCount() const { return world_->colliderCount(); }
size_t PhysicsModule::bodyCount() const { return world_->bodyCount(); }
Vec3 PhysicsModule::gravity() const { return world_->gravity(); }
void PhysicsModule::setGravity(const Vec3& gravity) { world_->setGravity(gravity); }

void PhysicsModule::colliderEnabled(Collider& collider) { world_->addCollider(collider); }

void PhysicsModule::colliderDisabled(Collider& collider) {
    world_->removeCollider(collider);
    // Ends the pairs now but only queues the exit callbacks, so none run from inside the
    // disabling.
    contacts_->colliderLeft(collider);
}

void PhysicsModule::bodyEnabled(RigidBody& body) { world_->addBody(body); }
void PhysicsModule::bodyDisabled(RigidBody& body) {
    // The vehicles hold the world's bodies, so they are told before this one is taken out.
    vehicles_->bodyLeaving(body);
    world_->removeBody(body);
}

void PhysicsModule::driveVehicle(const RigidBody& body, const VehicleSetup& setup, const VehicleControls& controls) {
    vehicles_->drive(body, setup, controls);
}
void PhysicsModule::removeVehicle(const RigidBody& body) { vehicles_->remove(body); }
std::vector<WheelState> PhysicsModule::vehicleWheels(const RigidBody& body) const { return vehicles_->wheels(body); }
size_t PhysicsModule::vehicleCount() const { return vehicles_->count(); }

}  // namespace rr
