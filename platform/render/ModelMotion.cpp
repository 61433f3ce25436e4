/*
 * Turns one model part and the frame's MotionInputs into the matrix that places the part in its
 * model, plus two lamp flags. posePart picks the calculation by the part's motion kind and keeps
 * nothing between calls, so the same inputs give the same pose. The matrices multiply on the
 * right, so the step written last, the scale, acts on the mesh first.
 */
#include "platform/render/ModelMotion.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

namespace rr::render {

namespace {

constexpr float kTwoPi = 6.28318531f;
const std::string kMoving = "moving";

// An empty name sets no condition and holds even with a null set.
bool holds(const std::set<std::string>* names, const std::string& name) {
    return name.empty() || (names && names->count(name) > 0);
}

// Where in its cycle a part is: 0 to 1.
float cycle(double time, const PartMotion& m) {
    // Taking away the floor keeps negative times in range too: -0.25 gives 0.75.
    const double t = time / m.period + m.phase;
    return static_cast<float>(t - std::floor(t));
}

}  // namespace

glm::mat4 restMatrix(const ModelPart& part) {
    glm::mat4 m = glm::translate(glm::mat4(1), part.offset);
    m *= glm::mat4_cast(quatFromEuler(part.rotation));
    return glm::scale(m, part.scale);
}

PartPose posePart(const ModelPart& part, const MotionInputs& in) {
    const PartMotion& m = part.motion;
    PartPose pose;
    switch (m.kind) {
        case PartMotion::Kind::None:
            pose.local = restMatrix(part);
            break;
        case PartMotion::Kind::Spin: {
            // Wrapped as a double before it becomes a float, so the angle keeps its precision in a
            // long game.
            const Vec3 turned = m.axis * static_cast<float>(std::fmod(in.time, 3600.0));
            glm::mat4 local = glm::translate(glm::mat4(1), part.offset);
            local *= glm::mat4_cast(quatFromEuler(part.rotation) * quatFromEuler(turned));
            pose.local = glm::scale(local, part.scale);
            break;
        }
        case PartMotion::Kind::Wheel: {
            // A cylinder on its side: its radius is half its width across the axle.
            const float radius = 0.5f * std::max({std::max(part.scale.x, part.scale.z), 0.01f});
            glm::mat4 local = glm::translate(glm::mat4(1), part.offset);
            if (m.front) local = glm::rotate(local, glm::radians(in.steer), Vec3(0, 1, 0));
            // The roll acts before the steer above, so the axle turns with the wheel. A wheel 0.8
            // across has radius 0.4, so 1 m travelled gives 2.5 radians.
            local = glm::rotate(local, std::fmod(in.travelled / radius, kTwoPi), Vec3(1, 0, 0));
            local *= glm::mat4_cast(quatFromEuler(part.rotation));
            pose.local = glm::scale(local, part.scale);
            break;
        }
        case PartMotion::Kind::Swing: {
            const bool on = m.when == kMoving ? in.moving : holds(in.bools, m.when);
            const float angle = on ? m.degrees * std::sin(kTwoPi * cycle(in.time, m)) : 0.0f;
            glm::mat4 about = glm::translate(glm::mat4(1), m.pivot);
            about = glm::rotate(about, glm::radians(angle), glm::normalize(m.axis));
            // At angle 0 the two pivot moves cancel and leave the rest matrix.
            pose.local = glm::translate(about, -m.pivot) * restMatrix(part);
            break;
        }
        case PartMotion::Kind::Flash:
            pose.local = restMatrix(part);
            pose.lit = holds(in.sounds, m.when) && cycle(in.time, m) < 0.5f;
            pose.dimmed = !pose.lit;
            break;
    }
    return pose;
}

}  // namespace rr::render
