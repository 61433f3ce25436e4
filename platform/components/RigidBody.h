#pragma once
// A body moved by physics. Its colliders are those on its object and on children that have no
// nearer body. A kinematic body is moved only by the game (its transform, movePosition); the
// physics pushes others out of its way. The fields are the body's state between fixed steps:
// the physics reads them before each step and writes velocities back after it.

#include <optional>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace rr {

enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

class RigidBody : public Component {
public:
    static void reflect(Reflect<RigidBody>& r);

    // Applied at the next fixed step: a force (newtons) or acceleration lasts that one step,
    // an impulse or velocity change acts at once.
    void addForce(const Vec3& force, ForceMode mode = ForceMode::Force);
    // Moves the body at the next fixed step: a kinematic body travels there through the step,
    // pushing what it meets; any other body jumps there.
    void movePosition(const Vec3& position) { targetPosition_ = position; }
    void moveRotation(const Quat& rotation) { targetRotation_ = rotation; }
    void stop();  // zero velocity and spin, pending forces dropped

    bool isKinematic = false;
    bool freezeRotation = false;
    bool useGravity = true;
    float mass = 1.0f;
    float drag = 0.0f;          // fraction of the velocity lost per second
    float angularDrag = 0.05f;  // the same for the spin
    Vec3 velocity{0, 0, 0};         // metres per second
    Vec3 angularVelocity{0, 0, 0};  // radians per second about each world axis

    // Read and cleared by the physics at each fixed step.
    struct Pending {
        Vec3 force{0, 0, 0};  // as a force: newtons
        std::optional<Vec3> position;
        std::optional<Quat> rotation;
    };
    Pending takePending();

protected:
    void onEnable() override;
    void onDisable() override;

private:
    Vec3 force_{0, 0, 0};
    std::optional<Vec3> targetPosition_;
    std::optional<Quat> targetRotation_;
};

}  // namespace rr
