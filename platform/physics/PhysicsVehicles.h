#pragma once
// The bodies on wheels of the physics module, on Bullet's raycast vehicle. Internal to
// platform/physics. Each vehicle is built on its body's Bullet body at the first step after it is
// asked for, and built again whenever the body is (a change of shape or of kinematic flag) or
// its set-up changes. A kinematic body keeps its wheels where they stood and is not driven.

#include <memory>
#include <vector>

#include "platform/physics/VehicleWheels.h"

class btRigidBody;

namespace rr {
class RigidBody;
}

namespace rr::physics {

class World;

class Vehicles {
public:
    explicit Vehicles(World& world);
    ~Vehicles();
    Vehicles(const Vehicles&) = delete;
    Vehicles& operator=(const Vehicles&) = delete;

    void drive(const RigidBody& body, const VehicleSetup& setup, const VehicleControls& controls);
    void remove(const RigidBody& body);
    // The body is leaving the world: its vehicle must let go of its Bullet body first.
    void bodyLeaving(const RigidBody& body);
    // After the world's sync, before its step: vehicles built, handed their controls, and their
    // wheels' rays, springs and tyres worked out, so that gravity meets the springs in one step.
    void prepare(float dt);
    // After the step: where the wheels now stand.
    void readWheels();
    std::vector<WheelState> wheels(const RigidBody& body) const;
    size_t count() const { return entries_.size(); }

private:
    struct Entry;
    Entry* find(const RigidBody& body) const;
    void release(Entry& e);
    void build(Entry& e, btRigidBody& chassis);

    World& world_;
    std::vector<std::unique_ptr<Entry>> entries_;  // in the order they were first driven
};

}  // namespace rr::physics
