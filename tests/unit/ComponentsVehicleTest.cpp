// The vehicles: the fire truck on its four wheels on a flat floor (top speed, brakes, the three
// steering schemes, full lock at speed, frozen while kinematic, its wheels for drawing), and the
// flying truck's climb within its limits.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "platform/vehicles/CarController.h"
#include "platform/vehicles/FlyingController.h"
#include "platform/vehicles/VehicleControllerSettings.h"
#include "tests/unit/PhysicsFixture.h"

namespace rr::test {
namespace {

// Drives trucks through the engine's input axes and the controllers' pedal and button calls, steps
// the physics, and checks the resulting pose, speed and wheel states. The fixture lays a wide
// floor, builds the truck body and measures heading and tilt, while each test adds the controller
// it needs. A ground truck is mostly given a second to settle on its springs or run up before
// anything is measured. Axis values and the shared steering settings stay as last set, so tests
// that drive several trucks in turn set them again for each one.
class VehicleTest : public PhysicsTest {
protected:
    VehicleTest() { box(make("Floor", {0, -0.5f, 0}), {2000, 1, 2000}); }
    // The steering settings are one shared object that outlives the fixture, so they go back to
    // their defaults here. Otherwise a scheme chosen by one test would steer the trucks of the
    // next.
    ~VehicleTest() override { VehicleControllerSettings::shared() = {}; }

    // Shaped as the gameplay scene's fire truck: its box stands on the object's origin.
    GameObject& truck(Vec3 at = {0, 0, 0}) {
        GameObject& o = make("Truck", at);
        body(o).mass = 1500;
        // The box is 2.8 m high, so raising its centre by half of that puts its underside at the
        // object's origin.
        box(o, {2.4f, 2.8f, 7}).center = {0, 1.4f, 0};
        return o;
    }
    void axis(const char* name, float v) { engine.input().setAxis(name, v); }
    // Degrees from +Z in the ground plane: a forward of (1, 0, 0) gives 90 and (-1, 0, 0) gives
    // -90. It wraps at 180, so it suits turns of less than half a circle.
    static float heading(const GameObject& o) {
        const Vec3 f = o.transform().forward();
        return glm::degrees(std::atan2(f.x, f.z));  // right of +Z above 0
    }
    // The height of the turned up axis, which is the cosine of the tilt: 1 upright, 0 on its side,
    // -1 on its roof.
    static float uprightness(const GameObject& o) { return (o.transform().rotation() * Vec3(0, 1, 0)).y; }
    // Runs `steps` fixed steps and returns the least uprightness and the fewest wheels on the
    // ground seen at any of them.
    std::pair<float, int> watch(const GameObject& o, const CarController& car, int steps) {
        // Both start at their best value and can only fall, so a wheel that lifts for a single
        // step still shows in the result.
        float upright = 1;
        int grounded = 4;
        for (int i = 0; i < steps; ++i) {
            run();
            upright = std::min(upright, uprightness(o));
            // Kept in a local so that begin and end belong to the same container.
            const auto w = car.wheels();
            grounded = std::min(grounded, static_cast<int>(std::count_if(w.begin(), w.end(), [](auto& s) { return s.grounded; })));
        }
        return {upright, grounded};
    }
};

TEST_F(VehicleTest, TheTruckSpeedsUpToItsTopSpeedStraightAheadAndRollsOutWhenLetGo) {
    GameObject& t = truck();
    CarController& car = add<CarController>(t);
    run(50);
    EXPECT_NEAR(t.transform().position().y, 0.12f, 0.02f) << "it stands on its springs, the box clear of the floor";
    axis("Vertical", 1);
    // One second of pull from rest, so the speed reached equals the acceleration in number.
    run(50);
    EXPECT_NEAR(car.speed(), car.acceleration, 0.3f) << "full pull for the first second";
    run(450);
    EXPECT_NEAR(car.speed(), car.maxSpeed, 0.2f);
    EXPECT_LT(car.speed(), car.maxSpeed + 0.01f);
    EXPECT_NEAR(t.transform().position().x, 0.0f, 0.2f);
    EXPECT_NEAR(heading(t), 0.0f, 0.5f);
    axis("Vertical", 0);
    // Two seconds of coasting, hence twice the deceleration below.
    run(100);
    EXPECT_NEAR(car.speed(), car.maxSpeed - 2 * car.coastDeceleration, 0.3f);
}

TEST_F(VehicleTest, TheBrakeStopsTheTruckAndItThenStandsStill) {
    GameObject& t = truck();
    CarController& car = add<CarController>(t);
    axis("Vertical", 1);
    run(500);
    axis("Vertical", 0);
    car.brakePedal(true);
    const float from = t.transform().position().z;
    // The step limit ends the loop even if the truck never slows. Stopping at 0.5 m/s rather than
    // 0 makes it (20 - 0.5) / 12, about 1.6 s.
    int steps = 0;
    while (car.speed() > 0.5f && steps < 500) run(), ++steps;
    // 20 m/s at 12 m/s²: 1.67 s and 16.7 m.
    EXPECT_NEAR(steps * kStep, 1.6, 0.15);
    EXPECT_NEAR(t.transform().position().z - from, 16.5f, 1.5f);
    car.brakePedal(false);
    // The loop ends with the truck still creeping, so it gets half a second to come to rest before
    // its place is noted.
    run(25);
    const Vec3 stood = t.transform().position();
    run(100);
    EXPECT_NEAR(car.speed(), 0.0f, 0.05f);
    EXPECT_LT(glm::length(t.transform().position() - stood), 0.1f) << "a standing truck holds where it is";
    // The same pedal now acts from standstill, where it drives backwards, so the speed turns
    // negative and is bounded by reverseSpeed.
    car.brakePedal(true);
    run(100);
    EXPECT_LT(car.speed(), -1.0f) << "the brake held at a standstill reverses";
    EXPECT_GE(car.speed(), -car.reverseSpeed - 0.01f);
}

TEST_F(VehicleTest, EachSteeringSchemeTurnsTheTruckItsWay) {
    // One way of steering: the settings to switch on, how to apply the input, and the turn
    // expected from it. A turn of 0 marks an input that the chosen scheme must ignore.
    struct Case {
        const char* what;
        bool wheel, tilt;
        std::function<void(CarController&, float)> steer;
        float input;
        int turn;  // 1 right, -1 left, 0 straight on
    };
    // The name is captured by value because the returned function is called long after this one
    // has ended.
    const auto byAxis = [this](const char* name) {
        return [this, name](CarController&, float v) { axis(name, v); };
    };
    // An input of 0 fails both comparisons and releases both buttons, so the loop can let go of
    // the steering the same way for buttons and axes.
    const auto byButtons = [](CarController& car, float v) {
        car.steerRight(v > 0);
        car.steerLeft(v < 0);
    };
    const std::vector<Case> cases = {
        {"the right button", false, false, byButtons, 1, 1},
        {"the left button", false, false, byButtons, -1, -1},
        {"the stick right", false, false, byAxis("Horizontal"), 1, 1},
        {"the stick half left", false, false, byAxis("Horizontal"), -0.5f, -1},
        {"the wheel right", true, false, byAxis("SteeringWheel"), 1, 1},
        {"the wheel left", true, false, byAxis("SteeringWheel"), -1, -1},
        {"the stick while the wheel steers", true, false, byAxis("Horizontal"), 1, 0},
        {"tilted right", false, true, byAxis("Tilt"), 1, 1},
        {"tilted left", false, true, byAxis("Tilt"), -1, -1},
        {"the wheel's axis while tilt steers", false, true, byAxis("SteeringWheel"), -1, 0},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.what);
        // Both flags are written for every case, since the settings keep what the case before
        // chose.
        VehicleControllerSettings::shared().useSteeringWheel = c.wheel;
        VehicleControllerSettings::shared().useTiltSteering = c.tilt;
        // Each truck gets a lane of its own, 60 m apart. The last of the ten starts at x = 540,
        // well within the floor's 1000 m.
        GameObject& t = truck({static_cast<float>(i) * 60.0f, 0, 0});
        CarController& car = add<CarController>(t);
        axis("Vertical", 1);
        // Two seconds of run-up, because a truck has to be rolling for its front wheels to turn
        // it.
        run(100);
        c.steer(car, c.input);
        run(75);
        // The axes outlive this truck, so they are cleared before the next one is made. No step
        // runs in between, so the heading read below is still that of the steered drive.
        c.steer(car, 0);
        axis("Vertical", 0);
        const float turned = heading(t);
        const float aside = t.transform().position().x - static_cast<float>(i) * 60.0f;
        if (c.turn == 0) {
            EXPECT_NEAR(turned, 0.0f, 0.5f);
        } else {
            // Multiplying by the expected side lets one check serve both: a left turn of -30 times
            // -1 gives 30.
            EXPECT_GT(turned * static_cast<float>(c.turn), 20.0f);
            EXPECT_GT(aside * static_cast<float>(c.turn), 2.0f);
        }
        // Takes the measured truck out of the world, so it neither drives on nor gets in the way.
        t.setActive(false);
    }
}

TEST_F(VehicleTest, FullLockAtTopSpeedKeepsTheTruckOnItsWheels) {
    for (const float side : {1.0f, -1.0f}) {
        SCOPED_TRACE(side > 0 ? "right" : "left");
        GameObject& t = truck({side * 100.0f, 0, 0});
        CarController& car = add<CarController>(t);
        axis("Vertical", 1);
        // On the second pass the axis still holds the first side's full lock, which would spoil
        // the straight run-up.
        axis("Horizontal", 0);
        run(500);
        // Stops the test here if the truck is too slow, since staying upright would then prove
        // nothing about top speed.
        ASSERT_GT(car.speed(), 19.5f);
        axis("Horizontal", side);
        // Watches each of the 300 steps instead of the end alone. The limit of 0.98 allows a lean
        // of about 11 degrees.
        const auto [upright, grounded] = watch(t, car, 300);
        EXPECT_GT(upright, 0.98f);
        EXPECT_EQ(grounded, 4);
        EXPECT_GT(car.speed(), 15.0f) << "it turns rather than slides to a halt";
        // Round more than a half circle in 6 s.
        EXPECT_LT(glm::length(t.transform().position() - Vec3(side * 100.0f, 0, 100)), 200.0f);
        t.setActive(false);
    }
}

TEST_F(VehicleTest, TheWheelsStandAtTheirMountsSteerAndRoll) {
    GameObject& t = truck();
    CarController& car = add<CarController>(t);
    run(50);
    const auto standing = car.wheels();
    ASSERT_EQ(standing.size(), 4u);
    // The order is front right, front left, rear right, rear left, and the indices below rely on
    // it: 0 and 1 steer, 2 and 3 do not.
    const Vec3 mounts[] = {{1, 0, 2.4f}, {-1, 0, 2.4f}, {1, 0, -2.4f}, {-1, 0, -2.4f}};
    for (size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(standing[i].position.x, mounts[i].x, 1e-3f);
        EXPECT_NEAR(standing[i].position.z, mounts[i].z, 1e-3f);
        // A wheel resting on the floor has its centre one radius above it.
        EXPECT_NEAR(standing[i].position.y, car.wheelRadius, 0.05f) << "resting on the floor";
        EXPECT_TRUE(standing[i].grounded);
    }
    axis("Vertical", 1);
    axis("Horizontal", 1);
    run(25);
    const auto rolling = car.wheels();
    EXPECT_GT(rolling[0].steer, 20.0f);
    EXPECT_EQ(rolling[0].steer, rolling[1].steer);
    EXPECT_EQ(rolling[2].steer, 0.0f);
    EXPECT_GT(rolling[2].spin, 5.0f) << "rolled forwards";
    // Rolling turns a wheel about its own axle and leaves the axle's direction alone, so the angle
    // between the axle and the truck's right side is the steering angle only.
    const Vec3 axle = rolling[0].rotation * Vec3(1, 0, 0);
    const Vec3 right = t.transform().rotation() * Vec3(1, 0, 0);
    // Rounding can push the dot product of two unit vectors just past 1, where acos gives NaN,
    // hence the clamp.
    EXPECT_NEAR(glm::degrees(std::acos(std::clamp(glm::dot(axle, right), -1.0f, 1.0f))), rolling[0].steer, 0.5f);
}

TEST_F(VehicleTest, NewWheelsTakeEffectAndAHiddenTruckLetsGoOfItsOwn) {
    GameObject& t = truck();
    CarController& car = add<CarController>(t);
    run(50);
    EXPECT_EQ(physics().vehicleCount(), 1u);
    // Changed while the vehicle already exists. The body should then stand at 0.32 instead of the
    // 0.12 it has on its default wheels, and the count below must still be one.
    car.wheelRadius = 0.7f;  // the body rides higher on bigger wheels
    run(50);
    EXPECT_NEAR(car.wheels()[0].position.y, 0.7f, 0.02f);
    EXPECT_NEAR(t.transform().position().y, 0.32f, 0.02f);
    t.setActive(false);
    // No step runs before this check: hiding the truck must release its vehicle at once. After
    // destroy() further down, two steps are allowed first.
    EXPECT_EQ(physics().vehicleCount(), 0u);
    // Steps the world while the truck is hidden, so that coming back is tested after a real gap.
    run(5);
    t.setActive(true);
    axis("Vertical", 1);
    run(50);
    EXPECT_EQ(physics().vehicleCount(), 1u);
    EXPECT_GT(car.speed(), 5.0f) << "back on its wheels";
    engine.destroy(&t);
    run(2);
    EXPECT_EQ(physics().vehicleCount(), 0u);
}

TEST_F(VehicleTest, AKinematicTruckStandsStillWhateverThePedals) {
    GameObject& t = truck();
    CarController& car = add<CarController>(t);
    car.gasPedal(true);
    run(50);
    t.getComponent<RigidBody>()->isKinematic = true;  // as a destination freezes it
    // Gives the switch one step to take effect before the pose is noted. After that the pose must
    // match exactly, with the gas held all along.
    run();
    const Vec3 held = t.transform().position();
    const Quat facing = t.transform().rotation();
    car.steerRight(true);
    run(50);
    EXPECT_EQ(t.transform().position(), held);
    EXPECT_EQ(t.transform().rotation(), facing);
    EXPECT_EQ(car.speed(), 0.0f);
    EXPECT_EQ(car.wheels().size(), 4u) << "still there to be drawn";
    // The steering is let go but the gas is not, so the truck pulls away along +Z, which the last
    // check measures.
    car.steerRight(false);
    t.getComponent<RigidBody>()->isKinematic = false;
    run(50);
    EXPECT_GT(t.transform().position().z, held.z + 2.0f) << "it sets off again from standing";
}

// A world of its own beside the test's, to drive the same way twice.
struct SecondWorld : VehicleTest {
    // gtest declares TestBody pure virtual, so it needs a body before the fixture can be created
    // by hand.
    void TestBody() override {}
    // Two seconds straight on and two steering left, always from the origin of a fresh world, so
    // that only the simulation itself could make two runs differ.
    Vec3 drive() {
        GameObject& t = truck();
        add<CarController>(t);
        axis("Vertical", 1);
        run(100);
        axis("Horizontal", -0.7f);
        run(100);
        return t.transform().position();
    }
};

TEST_F(VehicleTest, TheSameDriveEndsInTheSamePlace) {
    SecondWorld first, second;
    const Vec3 end = first.drive();
    // Compared without tolerance: the same inputs must give the same position to the bit.
    EXPECT_EQ(end, second.drive());
    // Shows that the truck really drove and turned, as two trucks that never moved would also end
    // in equal places.
    EXPECT_LT(end.x, -5.0f);
}

TEST_F(VehicleTest, TheSteeringSchemeDecidesWhichInputSteers) {
    GameObject& t = truck();
    CarController& car = add<CarController>(t);
    // All three axes are set at once to different values, so the result tells which of them was
    // used. steering() is read directly, with no steps run.
    axis("Horizontal", 0.2f);
    axis("SteeringWheel", -0.5f);
    axis("Tilt", 0.7f);
    struct Case {
        const char* what;
        bool wheel, tilt, rightButton;
        float expected;
    };
    // The right button counts as a full 1 on top of the stick's 0.2, and the sum of 1.2 is held at
    // 1. The wheel and the tilt ignore the button even while it is pressed.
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
        // Set in every case, pressed or not, because the button would otherwise stay down from the
        // case before.
        car.steerRight(c.rightButton);
        EXPECT_NEAR(car.steering(), c.expected, 1e-5f);
    }
}

TEST_F(VehicleTest, TheFlyingTruckClimbsFliesAndStaysWithinItsAltitudes) {
    GameObject& t = truck({0, 0.5f, 0});
    FlyingController& fly = add<FlyingController>(t);
    // A ceiling low enough to reach within the test.
    fly.maxAltitude = 10;
    run();
    EXPECT_FALSE(fly.isAirborne());
    fly.liftUp(true);
    run(50);  // 5 m/s
    EXPECT_NEAR(t.transform().position().y, 5.5f, 0.05f);
    EXPECT_TRUE(fly.isAirborne());
    // At 5 m/s two more seconds would lead to 15.5 m, so stopping at 10 is the limit at work.
    run(100);
    EXPECT_NEAR(t.transform().position().y, 10.0f, 1e-3f) << "held at its ceiling";
    // With the lift released and the truck driving forwards, a second of falling would show
    // clearly in the height.
    fly.liftUp(false);
    axis("Vertical", 1);
    run(50);
    EXPECT_NEAR(t.transform().position().y, 10.0f, 1e-3f) << "no gravity while it flies";
    EXPECT_GT(t.transform().position().z, 2.5f);
    EXPECT_NEAR(fly.heightAboveGround(), 10.0f, 0.05f) << "from its origin to the floor";
}

}  // namespace
}  // namespace rr::test
