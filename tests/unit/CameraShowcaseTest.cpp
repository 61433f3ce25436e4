// The showcase camera that circles the transformation object.

#include "CameraFixture.h"
#include "game/cameras/ShowcaseCam.h"

namespace rr::test {
namespace {

using ShowcaseTest = CameraTest;

TEST_F(ShowcaseTest, FramesItsParentFromTheStartAngleTheMomentItIsShownThenCircles) {
    GameObject& machine = place("Machine", {10, 0, 20}, {0, 90, 0});  // heading along +x
    GameObject* cam = engine.createObject("Cam", &machine);
    cam->setActive(false);
    auto& show = attach<ShowcaseCam>(*cam);
    show.distance = 8;
    show.height = 3;
    show.lookHeight = 1;
    show.startAngle = 180;  // behind the machine
    show.speed = 45;
    cam->setActive(true);
    expectNear(cam->transform().position(), {2, 3, 20});
    const Vec3 look = cam->transform().forward();
    expectNear(look, glm::normalize(Vec3(8, -2, 0)));
    run(60, 1.0 / 60);  // a second: 45 degrees further round, the same distance off
    const Vec3 off = cam->transform().position() - Vec3(10, 3, 20);
    EXPECT_NEAR(glm::length(off), 8, 1e-3f);
    EXPECT_NEAR(show.angle, 225, 1e-2f);
    // Hidden and shown again, it starts over from its start angle.
    cam->setActive(false);
    cam->setActive(true);
    EXPECT_FLOAT_EQ(show.angle, 180);
}

}  // namespace
}  // namespace rr::test
