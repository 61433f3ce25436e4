// The vehicles: the fire truck's drive and its three steering schemes, frozen while kinematic,
// and the flying truck's climb within its limits.

#include <gtest/gtest.h>

#include "platform/vehicles/CarController.h"
#include "platform/vehicles/FlyingController.h"
#include "platform/vehicles/VehicleControllerSettings.h"
#include "tests/unit/PhysicsFixture.h"

namespace rr::test {
namespace {

class VehicleTest : public PhysicsTest {
protected:
    VehicleTest() { box(make("Floor", {0, -0.5f, 0}), {400, 1, 400}); }
    ~VehicleTest() override { VehicleControllerSettings::shared() = {}; }

    GameObject& truck(Vec3 at = {0, 0.5f, 0}) {
        GameObject& o = make("Truck", at);
        body(o).freezeRotation = true;
        box(o, {2, 1, 4});
        return o;
    }
    void axis(const char* name, float v) { engine.input().setAxis(name, v); }
};

TEST_F(VehicleTest, TheTruckSpeedsUpToItsTopSpeedAlongItsHeadingAndBrakesHarder) {
    GameObject& t = truck();
    CarController& car = add<CarController>(t);
    axis("Vertical", 1);
    run(50);  // 1 s at 6 m/s²
    EXPECT_NEAR(car.speed(), 6.0f, 1e-3f);
    EXPECT_GT(t.transform().position().z, 2.5f);
    EXPECT_NEAR(t.transform().position().x, 0.0f, 1e-3f);
    run(200);
    EXPECT_NEAR(car.speed(), 20.0f, 1e-3f);
    EXPECT_NEAR(t.getComponent<RigidBody>()->velocity.z, 20.0f, 0.05f);
    axis("Vertical", 0);
    run(50);  // slowing at 12 m/s²
    EXPECT_NEAR(car.speed(), 8.0f, 1e-3f);
    axis("Horizontal", 1);
    const float before = t.transform().eulerAngles().y;
    run(10);
    EXPECT_GT(t.transform().eulerAngles().y, before + 1.0f) << "steering right turns it clockwise seen from above";
}

TEST_F(VehicleTest, TheSteeringSchemeDecidesWhichInputSteers) {
    GameObject& t = truck();
    CarController& car = add<CarController>(t);
    axis("Horizontal", 0.2f);
    axis("SteeringWheel", -0.5f);
    axis("Tilt", 0.7f);
    struct Case {
        const char* what;
        bool wheel, tilt, rightButton;
        float expected;
    };
    const std::vector<Case> cases = {
        {"buttons and the stick", false, false, false, 0.2f},
        {"the right button adds to the stick", false, false, true, 1.0f},
        {"the steering wheel", true, false, true, -0.5f},
        {"the tilt", false, true, true, 0.7f},
        {"the wheel wins over the tilt", true, true, false, -0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        VehicleControllerSettings::shared().useSteeringWheel = c.wheel;
        VehicleControllerSettings::shared().useTiltSteering = c.tilt;
        car.steerRight(c.rightButton);
        EXPECT_NEAR(car.steering(), c.expected, 1e-5f);
    }
}

TEST_F(VehicleTest, AKinematicTruckStandsStillWhateverThePedals) {
    GameObject& t = truck();
    CarController& car = add<CarController>(t);
    car.gasPedal(true);
    run(50);
    t.getComponent<RigidBody>()->isKinematic = true;  // as a destination freezes it
    run();
    const Vec3 held = t.transform().position();
    run(50);
    EXPECT_EQ(t.transform().position(), held);
    EXPECT_EQ(car.speed(), 0.0f);
    t.getComponent<RigidBody>()->isKinematic = false;
    run(50);
    EXPECT_GT(t.transform().position().z, held.z + 2.0f) << "it sets off again from standing";
}

TEST_F(VehicleTest, TheFlyingTruckClimbsFliesAndStaysWithinItsAltitudes) {
    GameObject& t = truck({0, 0.5f, 0});
    FlyingController& fly = add<FlyingController>(t);
    fly.maxAltitude = 10;
    run();
    EXPECT_FALSE(fly.isAirborne());
    fly.liftUp(true);
    run(50);  // 5 m/s
    EXPECT_NEAR(t.transform().position().y, 5.5f, 0.05f);
    EXPECT_TRUE(fly.isAirborne());
    run(100);
    EXPECT_NEAR(t.transform().position().y, 10.0f, 1e-3f) << "held at its ceiling";
    fly.liftUp(false);
    axis("Vertical", 1);
    run(50);
    EXPECT_NEAR(t.transform().position().y, 10.0f, 1e-3f) << "no gravity while it flies";
    EXPECT_GT(t.transform().position().z, 2.5f);
    EXPECT_NEAR(fly.heightAboveGround(), 10.0f, 0.05f) << "from its centre to the floor";
}

}  // namespace
}  // namespace rr::test
