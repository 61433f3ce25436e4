#include <gtest/gtest.h>

#include "game/cameras/ArrowFace.h"
#include "platform/engine/Math.h"
#include "tests/unit/CameraFixture.h"

namespace rr {
namespace {

// A chase camera heading `heading` degrees, pitched 26.6 degrees down as the follow cameras are.
Quat chaseCamera(float heading) { return quatFromEuler(Vec3(26.565f, heading, 0)); }

TEST(ArrowFaceTest, PointsAcrossTheScreenTheWayTheDestinationLiesAndFacesTheCamera) {
    struct Case {
        const char* what;
        float heading;   // the camera's
        Vec3 towards;    // the destination from the arrow, in the world
        Vec3 onScreen;   // where the arrow's tip points: camera right and up
    };
    const Case cases[] = {
        {"ahead", 0, {0, 0, 1}, {0, 1, 0}},
        {"ahead and a little down", 0, {0, -0.2f, 1}, {0, 1, 0}},
        {"to the right", 0, {1, 0, 0}, {1, 0, 0}},
        {"to the left", 0, {-1, 0, 0}, {-1, 0, 0}},
        {"behind", 0, {0, 0, -1}, {0, -1, 0}},
        {"ahead of a camera turned round", 180, {0, 0, -1}, {0, 1, 0}},
        {"to the right of a camera heading east", 90, {0, 0, -1}, {1, 0, 0}},
    };
    for (const Case& c : cases) {
        const Quat camera = chaseCamera(c.heading);
        const Quat arrow = ArrowFace::facing(c.towards, camera, 0);
        const Vec3 tip = arrow * Vec3(0, 0, 1), face = arrow * Vec3(0, 1, 0);
        const Vec3 right = camera * Vec3(1, 0, 0), up = camera * Vec3(0, 1, 0), ahead = camera * Vec3(0, 0, 1);
        EXPECT_NEAR(glm::dot(tip, right), c.onScreen.x, 1e-4f) << c.what;
        EXPECT_NEAR(glm::dot(tip, up), c.onScreen.y, 1e-4f) << c.what;
        EXPECT_NEAR(glm::dot(face, -ahead), 1, 1e-4f) << c.what << ": its face is the camera's way";
    }
}

TEST(ArrowFaceTest, LeaningTipsTheFaceUpAndKeepsTheTipSquareToIt) {
    const Quat camera = chaseCamera(0);
    const Quat upright = ArrowFace::facing(Vec3(1, 0, 0), camera, 0);
    const Quat leant = ArrowFace::facing(Vec3(1, 0, 0), camera, 0.5f);
    const Vec3 face = leant * Vec3(0, 1, 0), tip = leant * Vec3(0, 0, 1);
    EXPECT_GT(face.y, (upright * Vec3(0, 1, 0)).y);
    EXPECT_NEAR(glm::dot(face, tip), 0, 1e-5f);
    EXPECT_GT(glm::dot(tip, camera * Vec3(1, 0, 0)), 0.99f) << "still to the right";
    // Nothing to point at: straight up.
    const Quat none = ArrowFace::facing(Vec3(0, 1, 0), camera, 0);
    EXPECT_NEAR(glm::dot(none * Vec3(0, 0, 1), Vec3(0, 0, 1)), 1, 1e-6f);
}

// The face turns to the camera the renderer draws: of its views shown, the one shown last.
class ArrowFaceViewTest : public test::CameraTest {
protected:
    ArrowFaceViewTest() {
        ArrowFace& arrow = *face.addComponent<ArrowFace>();
        arrow.views = {Ref<Transform>(&formCam.transform()), Ref<Transform>(&mainCam.transform())};
        arrow.lean = 0;
        pointer.transform().setEulerAngles(Vec3(0, 90, 0));  // the destination lies east
    }
    GameObject& pointer = place("Arrow");
    GameObject& face = *engine.createObject("Face", &pointer);
    GameObject& formCam = place("FormCam", {0, 3, -8}, {26.565f, 0, 0});   // heading north
    GameObject& mainCam = place("MainCam", {-8, 3, 0}, {26.565f, 90, 0});  // heading east

    // Where the arrow's tip points on the screen of `camera`: +1 straight up, +1 x to the right.
    glm::vec2 tipOn(const GameObject& camera) const {
        const Quat c = camera.transform().rotation();
        const Vec3 tip = face.transform().rotation() * Vec3(0, 0, 1);
        return {glm::dot(tip, c * Vec3(1, 0, 0)), glm::dot(tip, c * Vec3(0, 1, 0))};
    }
};

TEST_F(ArrowFaceViewTest, FacesTheViewShownLast) {
    // Only the main camera, as levels 9 and 10 drive: east is ahead, up the screen.
    formCam.setActive(false);
    run(1, 0.02);
    EXPECT_NEAR(tipOn(mainCam).y, 1, 1e-3f);
    // The form's camera shown after it takes over: east is to its right.
    formCam.setActive(true);
    run(1, 0.02);
    EXPECT_NEAR(tipOn(formCam).x, 1, 1e-3f);
    // The main camera shown again later wins again, though listed second.
    mainCam.setActive(false);
    run(1, 0.02);
    mainCam.setActive(true);
    run(1, 0.02);
    EXPECT_NEAR(tipOn(mainCam).y, 1, 1e-3f);
    // Shown together, the first listed.
    formCam.setActive(false), mainCam.setActive(false);
    run(1, 0.02);
    formCam.setActive(true), mainCam.setActive(true);
    run(1, 0.02);
    EXPECT_NEAR(tipOn(formCam).x, 1, 1e-3f);
}

}  // namespace
}  // namespace rr
