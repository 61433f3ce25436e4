// Moving parts as they are drawn: wheels, rotors, limbs and flashing lamps.

#include <gtest/gtest.h>

#include "platform/render/ModelMotion.h"

namespace rr::render {
namespace {

Vec3 apply(const glm::mat4& m, const Vec3& p) { return Vec3(m * glm::vec4(p, 1)); }

ModelPart wheel(bool front) {
    ModelPart p;
    p.primitive = "cylinder";
    p.offset = {1, 0.5f, 2};
    p.scale = {1, 0.2f, 1};  // a wheel of diameter 1
    p.rotation = {0, 0, 90};
    p.motion.kind = PartMotion::Kind::Wheel;
    p.motion.front = front;
    return p;
}

TEST(ModelMotionTest, WheelsRollWithTheDistanceAndTheFrontOnesSteer) {
    MotionInputs in;
    // Half a turn of a wheel of diameter 1 is pi / 2 metres: its top comes to the bottom.
    in.travelled = 3.14159265f / 2;
    const glm::mat4 rolled = posePart(wheel(false), in).local;
    // The cylinder's own +x is its rim's top at rest (turned 90 degrees about z).
    const Vec3 rest = apply(restMatrix(wheel(false)), Vec3(0.5f, 0, 0));
    EXPECT_NEAR(rest.y, 1.0f, 1e-4f);
    EXPECT_NEAR(apply(rolled, Vec3(0.5f, 0, 0)).y, 0.0f, 1e-4f);
    EXPECT_NEAR(apply(rolled, Vec3(0)).z, 2, 1e-5f) << "it turns about its own centre";
    // A quarter turn forwards takes the top to the front.
    in.travelled = 3.14159265f / 4;
    EXPECT_NEAR(apply(posePart(wheel(false), in).local, Vec3(0.5f, 0, 0)).z, 2.5f, 1e-4f);
    in.travelled = 0;
    in.steer = 30;
    const glm::mat4 steered = posePart(wheel(true), in).local, fixed = posePart(wheel(false), in).local;
    const Vec3 axle = glm::normalize(Vec3(steered * glm::vec4(0, 1, 0, 0)));
    EXPECT_NEAR(std::abs(axle.z), 0.5f, 1e-4f) << "the front wheel turns 30 degrees";
    EXPECT_NEAR(glm::normalize(Vec3(fixed * glm::vec4(0, 1, 0, 0))).z, 0, 1e-5f) << "the rear one does not";
}

TEST(ModelMotionTest, LimbsSwingOnlyWhileTheirBoolHoldsAndRotorsSpin) {
    ModelPart leg;
    leg.offset = {0, 0.5f, 0};
    leg.motion = {PartMotion::Kind::Swing, {1, 0, 0}, {0, 1, 0}, 30, 1, 0, false, "isWalking"};
    MotionInputs in;
    in.time = 0.25;  // a quarter of the period: the full swing
    const std::set<std::string> still, walking{"isWalking"};
    in.bools = &still;
    EXPECT_EQ(posePart(leg, in).local, restMatrix(leg));
    in.bools = &walking;
    const Vec3 foot = apply(posePart(leg, in).local, Vec3(0, -0.5f, 0));
    EXPECT_NEAR(glm::distance(foot, Vec3(0, 1, 0)), 1, 1e-4f) << "it swings about the hip";
    EXPECT_NEAR(std::abs(foot.z), std::sin(glm::radians(30.0f)), 1e-4f);

    ModelPart rotor;
    rotor.motion.kind = PartMotion::Kind::Spin;
    rotor.motion.axis = {0, 360, 0};
    in.time = 0.25;
    EXPECT_NEAR(std::abs(apply(posePart(rotor, in).local, Vec3(1, 0, 0)).z), 1, 1e-4f) << "a quarter turn in 0.25 s";
}

TEST(ModelMotionTest, LampsFlashInTheFirstHalfOfTheirPeriodWhileTheirSoundPlays) {
    ModelPart lamp;
    lamp.motion.kind = PartMotion::Kind::Flash;
    lamp.motion.period = 0.5f;
    lamp.motion.when = "siren";
    const std::set<std::string> quiet, siren{"siren"};
    struct Case {
        const std::set<std::string>* sounds;
        double time;
        bool lit;
    };
    for (const Case& c : {Case{&quiet, 0.1, false}, Case{&siren, 0.1, true}, Case{&siren, 0.3, false}, Case{&siren, 0.6, true}}) {
        MotionInputs in;
        in.sounds = c.sounds;
        in.time = c.time;
        const PartPose pose = posePart(lamp, in);
        EXPECT_EQ(pose.lit, c.lit) << c.time;
        EXPECT_EQ(pose.dimmed, !c.lit) << c.time;
    }
}

}  // namespace
}  // namespace rr::render
