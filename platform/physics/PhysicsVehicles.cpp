#include "platform/physics/PhysicsVehicles.h"

#include <btBulletDynamicsCommon.h>

#include <BulletDynamics/Vehicle/btRaycastVehicle.h>
#include <algorithm>
#include <cmath>

#include "platform/components/RigidBody.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/PhysicsConvert.h"
#include "platform/physics/PhysicsWorld.h"

namespace rr::physics {

namespace {

// The wheels' rays skip the vehicle itself and every trigger zone on the road. The broadphase is
// asked once a step for what lies in a box around the chassis (gather); a wheel's ray inside it
// then meets only those colliders, the same ones in the same order as a ray of its own would.
class WheelRays : public btVehicleRaycaster {
public:
    WheelRays(const World& world, const GameObject& self) : world_(world) { options_.ignore = &self; }

    // `reach`: how far from the chassis's origin a wheel's ray may go.
    void gather(const btRigidBody& chassis, float reach) {
        // A margin over the reach: a ray on the box's edge is still sure of every leaf it meets.
        constexpr float kMargin = 1.0f;
        const Vec3 at = toVec3(chassis.getWorldTransform().getOrigin());
        lo_ = at - Vec3(reach);
        hi_ = at + Vec3(reach);
        world_.gatherRayCandidates(lo_ - Vec3(kMargin), hi_ + Vec3(kMargin), options_, candidates_);
        gathered_ = true;
    }
    // The leaves point into the broadphase's trees, which the step reshapes.
    void forget() { gathered_ = false; }

    void* castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) override {
        RaycastHit hit;
        const Vec3 a = toVec3(from), b = toVec3(to);
        const bool inBox = gathered_ && inside(a) && inside(b);
        if (!(inBox ? world_.raycastExact(a, b, candidates_, hit) : world_.raycast(a, b, options_, hit, true)))
            return nullptr;
        result.m_hitPointInWorld = toBt(hit.point);
        result.m_hitNormalInWorld = toBt(hit.normal);
        result.m_distFraction = hit.distance / std::max(glm::length(b - a), 1e-6f);
        // Bullet only asks whether something was hit: the ground counts as fixed.
        return hit.collider;
    }

private:
    bool inside(const Vec3& p) const { return glm::all(glm::greaterThanEqual(p, lo_)) && glm::all(glm::lessThanEqual(p, hi_)); }

    const World& world_;
    RaycastOptions options_;
    RayCandidates candidates_;
    Vec3 lo_{0}, hi_{0};
    bool gathered_ = false;
};

float wrapDegrees(float degrees) {
    const float d = std::fmod(degrees, 360.0f);
    return d < 0 ? d + 360.0f : d;
}

}  // namespace

struct Vehicles::Entry {
    const RigidBody* body = nullptr;
    VehicleSetup setup;
    VehicleControls controls;
    bool stale = true;              // the set-up changed since the vehicle was built
    btRigidBody* chassis = nullptr;  // the Bullet body the vehicle was built on
    float reach = 0;                 // how far from the chassis's origin a wheel's ray may go
    std::unique_ptr<WheelRays> rays;
    std::unique_ptr<btRaycastVehicle> vehicle;
    std::vector<WheelState> wheels;
};

Vehicles::Vehicles(World& world) : world_(world) {}

Vehicles::~Vehicles() {
    for (auto& e : entries_) release(*e);
}

Vehicles::Entry* Vehicles::find(const RigidBody& body) const {
    for (const auto& e : entries_)
        if (e->body == &body) return e.get();
    return nullptr;
}

void Vehicles::drive(const RigidBody& body, const VehicleSetup& setup, const VehicleControls& controls) {
    Entry* e = find(body);
    if (!e) {
        entries_.push_back(std::make_unique<Entry>());
        e = entries_.back().get();
        e->body = &body;
    }
    if (!(e->setup == setup)) {
        e->setup = setup;
        e->stale = true;
    }
    e->controls = controls;
}

void Vehicles::remove(const RigidBody& body) {
    Entry* e = find(body);
    if (!e) return;
    release(*e);
    std::erase_if(entries_, [&](const auto& p) { return p.get() == e; });
}

void Vehicles::bodyLeaving(const RigidBody& body) {
    if (Entry* e = find(body)) release(*e);
}

void Vehicles::release(Entry& e) {
    e.vehicle.reset();
    e.rays.reset();
    e.chassis = nullptr;
}

void Vehicles::build(Entry& e, btRigidBody& chassis) {
    // The wheels go on rolling, and stand out as far, as they did.
    std::vector<btWheelInfo> before;
    if (e.vehicle)
        for (int i = 0; i < e.vehicle->getNumWheels(); ++i) before.push_back(e.vehicle->getWheelInfo(i));
    release(e);
    e.rays = std::make_unique<WheelRays>(world_, e.body->gameObject());
    btRaycastVehicle::btVehicleTuning tuning;
    const VehicleSetup& s = e.setup;
    tuning.m_suspensionStiffness = s.stiffness;
    tuning.m_suspensionCompression = s.compressionDamping;
    tuning.m_suspensionDamping = s.reboundDamping;
    tuning.m_maxSuspensionTravelCm = s.suspensionTravel * 100.0f;
    tuning.m_frictionSlip = s.grip;
    // Bullet's cap is in newtons whatever the body weighs: well above anything a landing asks.
    tuning.m_maxSuspensionForce = static_cast<btScalar>(std::max(e.body->mass, 1.0f) * 100.0f);
    e.vehicle = std::make_unique<btRaycastVehicle>(tuning, &chassis, e.rays.get());
    e.vehicle->setCoordinateSystem(0, 1, 2);  // x right, y up, z forward
    for (size_t i = 0; i < s.wheels.size(); ++i) {
        const WheelSetup& w = s.wheels[i];
        btWheelInfo& info = e.vehicle->addWheel(toBt(w.mount), btVector3(0, -1, 0), btVector3(-1, 0, 0),
                                                s.suspensionRest, w.radius, tuning, w.steered);
        info.m_rollInfluence = s.rollInfluence;
        // Bullet leaves these to its first step; a body that is never driven shows them.
        info.m_raycastInfo.m_suspensionLength = s.suspensionRest;
        info.m_raycastInfo.m_isInContact = false;
        info.m_raycastInfo.m_groundObject = nullptr;
        if (i < before.size()) {
            info.m_rotation = before[i].m_rotation;
            info.m_raycastInfo.m_suspensionLength = before[i].m_raycastInfo.m_suspensionLength;
        }
    }
    e.reach = 0;
    for (const WheelSetup& w : s.wheels) e.reach = std::max(e.reach, glm::length(w.mount) + s.suspensionRest + w.radius);
    e.chassis = &chassis;
    e.stale = false;
}

void Vehicles::prepare(float dt) {
    for (auto& p : entries_) {
        Entry& e = *p;
        btRigidBody* chassis = world_.bulletBody(*e.body);
        if (!chassis) {
            release(e);
            continue;
        }
        if (chassis != e.chassis || e.stale || !e.vehicle) build(e, *chassis);
        const auto& wheels = e.setup.wheels;
        const auto drivenCount = std::count_if(wheels.begin(), wheels.end(), [](const WheelSetup& w) { return w.driven; });
        const float engine = drivenCount ? e.controls.engineForce / static_cast<float>(drivenCount) : 0.0f;
        // Bullet takes a wheel's brake as the most impulse it may give in one step.
        const float brake = wheels.empty() ? 0.0f : e.controls.brakeForce * dt / static_cast<float>(wheels.size());
        for (int i = 0; i < static_cast<int>(wheels.size()); ++i) {
            e.vehicle->applyEngineForce(wheels[i].driven ? engine : 0.0f, i);
            e.vehicle->setBrake(std::max(brake, 0.0f), i);
            e.vehicle->setSteeringValue(wheels[i].steered ? glm::radians(e.controls.steerDegrees) : 0.0f, i);
        }
        // Before the step rather than as Bullet's action after it: the springs' push then meets
        // gravity within the same step, and a truck at rest reads as resting.
        if (chassis->isStaticOrKinematicObject()) continue;
        e.rays->gather(*chassis, e.reach);
        e.vehicle->updateVehicle(dt);
        e.rays->forget();
    }
}

void Vehicles::readWheels() {
    for (auto& p : entries_) {
        Entry& e = *p;
        e.wheels.clear();
        if (!e.vehicle) continue;
        const Quat body = toQuat(e.vehicle->getChassisWorldTransform().getRotation());
        for (int i = 0; i < e.vehicle->getNumWheels(); ++i) {
            btWheelInfo& w = e.vehicle->getWheelInfo(i);
            WheelState s;
            s.grounded = w.m_raycastInfo.m_isInContact;  // before the transform below clears it
            e.vehicle->updateWheelTransform(i, false);
            w.m_raycastInfo.m_isInContact = s.grounded;
            w.m_rotation = std::fmod(w.m_rotation, SIMD_2_PI);  // a long drive keeps its precision
            s.position = toVec3(w.m_worldTransform.getOrigin());
            s.steer = glm::degrees(static_cast<float>(w.m_steering));
            s.spin = wrapDegrees(glm::degrees(static_cast<float>(w.m_rotation)));
            s.rotation = body * glm::angleAxis(glm::radians(s.steer), Vec3(0, 1, 0)) *
                         glm::angleAxis(glm::radians(s.spin), Vec3(1, 0, 0));
            e.wheels.push_back(s);
        }
    }
}

std::vector<WheelState> Vehicles::wheels(const RigidBody& body) const {
    const Entry* e = find(body);
    return e ? e->wheels : std::vector<WheelState>{};
}

}  // namespace rr::physics
