// Where the sun's shadow map lies, which parts cast into it, and the order solid parts go down in.

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/DrawOrder.h"
#include "platform/render/ShadowFit.h"

namespace rr::test {
namespace {

using render::MeshBatch;
using render::MeshInstance;

glm::mat4 placed(Vec3 at, Vec3 size) { return glm::scale(glm::translate(glm::mat4(1), at), size); }

// A camera 10 m up at the origin, looking along +Z and a little down.
render::CameraView streetCamera() {
    render::CameraView c;
    c.found = true;
    c.position = Vec3(0, 10, 0);
    c.rotation = quatFromEuler(Vec3(20, 0, 0));
    return c;
}

Vec3 inMap(const glm::mat4& lightSpace, Vec3 world) { return Vec3(lightSpace * glm::vec4(world, 1)); }

bool inside(Vec3 p) { return glm::all(glm::lessThanEqual(glm::abs(p), Vec3(1.0001f))); }

TEST(ShadowFitTest, TheMapCoversWhatTheCameraSeesWithinReachAndCastersAboveIt) {
    const render::CameraView camera = streetCamera();
    const render::LightView sun;
    const glm::mat4 light = render::fitShadow(camera, sun, 16.0f / 9, 50, 1024, 100);
    const Vec3 forward = camera.rotation * Vec3(0, 0, 1), up = camera.rotation * Vec3(0, 1, 0),
               right = camera.rotation * Vec3(1, 0, 0);
    const float tanHalf = std::tan(glm::radians(camera.fieldOfView) / 2);
    for (float d : {1.0f, 20.0f, 49.0f})
        for (float sx : {-0.99f, 0.0f, 0.99f})
            for (float sy : {-0.99f, 0.0f, 0.99f}) {
                const Vec3 seen = camera.position + forward * d + up * (sy * d * tanHalf) +
                                  right * (sx * d * tanHalf * 16 / 9);
                EXPECT_TRUE(inside(inMap(light, seen))) << d << " " << sx << " " << sy;
                // A roof 40 m further towards the sun still throws its shadow onto it.
                EXPECT_TRUE(inside(inMap(light, seen - glm::normalize(sun.direction) * 40.0f)));
            }
    // Far behind the camera, nothing is seen, so the map does not reach there.
    EXPECT_FALSE(inside(inMap(light, camera.position - forward * 60.0f)));
}

TEST(ShadowFitTest, TheGroundAndPartsOutsideTheMapCastNone) {
    const render::CameraView camera = streetCamera();
    const glm::mat4 light = render::fitShadow(camera, render::LightView{}, 16.0f / 9, 50, 1024, 100);
    const auto casts = [&](Vec3 at, Vec3 size) {
        return render::castsShadow(render::worldBox("box", placed(at, size)), light);
    };
    EXPECT_FALSE(casts(Vec3(0, -0.5f, 0), Vec3(1000, 1, 900)));  // the ground
    EXPECT_FALSE(casts(Vec3(0, 0, 30), Vec3(14, 0.02f, 400)));   // a road
    EXPECT_TRUE(casts(Vec3(5, 10, 30), Vec3(16, 20, 16)));       // a building ahead
    EXPECT_TRUE(casts(Vec3(0, 1, 15), Vec3(2.4f, 2.8f, 7)));     // the fire truck
    EXPECT_FALSE(casts(Vec3(0, 10, -300), Vec3(16, 20, 16)));    // a building far behind
}

TEST(ShadowFitTest, APartsBoxFollowsItsPrimitiveAndTurn) {
    // A cylinder is 2 m tall; laid on its side it is 2 m long along X.
    const glm::mat4 lying = glm::rotate(glm::mat4(1), glm::radians(90.0f), Vec3(0, 0, 1));
    const render::WorldBox box = render::worldBox("cylinder", lying);
    EXPECT_NEAR(box.halfSize.x, 1, 1e-5f);
    EXPECT_NEAR(box.halfSize.y, 0.5f, 1e-5f);
    EXPECT_NEAR(render::worldBox("plane", glm::mat4(1)).halfSize.x, 5, 1e-5f);
}

TEST(DrawOrderTest, NearPartsGoFirstAndTheGroundAfterEverything) {
    render::MeshBatches b;
    b.solid.push_back({"box",
                       {{placed(Vec3(0, -0.5f, 0), Vec3(1000, 1, 900)), {}},
                        {placed(Vec3(0, 0, 40), Vec3(2)), {}},
                        {placed(Vec3(0, 0, 5), Vec3(2)), {}},
                        {placed(Vec3(0, 0, 20), Vec3(2)), {}}}});
    b.solid.push_back({"sphere", {{placed(Vec3(0, 0, 8), Vec3(1)), {}}}});
    render::orderForDrawing(b, Vec3(0, 2, 0));
    ASSERT_EQ(b.solid.size(), 3u);
    std::vector<float> boxes;
    for (const MeshInstance& i : b.solid[0].instances) boxes.push_back(i.model[3].z);
    EXPECT_EQ(boxes, (std::vector<float>{5, 20, 40}));
    EXPECT_EQ(b.solid[1].primitive, "sphere");
    // The ground has a draw of its own, after all the others.
    EXPECT_EQ(b.solid[2].primitive, "box");
    ASSERT_EQ(b.solid[2].instances.size(), 1u);
    EXPECT_FLOAT_EQ(b.solid[2].instances[0].model[0].x, 1000);
}

TEST(DrawOrderTest, PartsOutOfViewAndSpecksGoAndFarRoundPartsTurnCoarse) {
    const render::CameraView camera = streetCamera();
    const glm::mat4 viewProjection = render::projectionMatrix(camera, 1280, 720) * render::viewMatrix(camera);
    render::MeshBatches b;
    b.solid.push_back({"box",
                       {{placed(Vec3(0, 0, 30), Vec3(2)), {}},
                        {placed(Vec3(0, 0, -30), Vec3(2)), {}},                  // behind the camera
                        {placed(Vec3(0, -0.5f, 0), Vec3(1000, 1, 900)), {}}}});  // the ground it stands over
    b.solid.push_back({"sphere", {{placed(Vec3(0, 8, 6), Vec3(1)), {}}, {placed(Vec3(2, 0, 60), Vec3(1)), {}}}});
    // A lamp's bulb 300 m down the street: 0.2 m across, under a pixel.
    b.solid.push_back({"cone", {{placed(Vec3(0, 2, 300), Vec3(0.2f)), {}}}});
    b.blended.push_back({"cylinder", {{placed(Vec3(200, 0, 30), Vec3(1)), {}}}});  // far off to the right
    render::keepInView(b, viewProjection, camera.position);
    render::chooseDetail(b, camera.position);
    ASSERT_EQ(b.solid.size(), 3u);
    EXPECT_EQ(b.solid[0].instances.size(), 2u);
    EXPECT_TRUE(b.blended.empty());
    // The sphere 6 m away stays fine; the one 60 m away, 0.87 m in radius, goes coarse.
    EXPECT_EQ(b.solid[1].detail, render::Detail::Fine);
    ASSERT_EQ(b.solid[1].instances.size(), 1u);
    EXPECT_FLOAT_EQ(b.solid[1].instances[0].model[3].z, 6);
    EXPECT_EQ(b.solid[2].primitive, "sphere");
    EXPECT_EQ(b.solid[2].detail, render::Detail::Coarse);
    EXPECT_FLOAT_EQ(b.solid[2].instances[0].model[3].z, 60);
}

TEST(DrawOrderTest, FarSurfacedPartsTurnPlainInTheirSurfacesAverage) {
    const render::CameraView camera = streetCamera();
    render::MeshBatches b;
    MeshBatch facades{"box", {}, render::Detail::Fine, true};
    for (float z : {50.0f, 400.0f}) facades.instances.push_back({placed(Vec3(0, 10, z), Vec3(16, 20, 16)), {0.8f, 0.4f, 0.2f, 1}, {0, 1, 0, 0}});
    facades.instances.push_back({placed(Vec3(0, -0.5f, 0), Vec3(1000, 1, 900)), {0.4f, 0.6f, 0.3f, 1}, {0, 0, 0, 0}});  // the ground
    b.solid.push_back(facades);
    const std::vector<render::SurfaceAverage> averages = {{0.5f, Vec3(0.1f), 0.2f}};
    render::chooseDetail(b, camera.position, averages, 1);
    ASSERT_EQ(b.solid.size(), 2u);
    // The near block and the ground keep their surface; the far block is plain.
    EXPECT_TRUE(b.solid[0].surfaced);
    EXPECT_EQ(b.solid[0].instances.size(), 2u);
    EXPECT_FALSE(b.solid[1].surfaced);
    ASSERT_EQ(b.solid[1].instances.size(), 1u);
    const render::MeshInstance& far = b.solid[1].instances[0];
    EXPECT_FLOAT_EQ(far.model[3].z, 400);
    // Its colour: half its paint, the surface's own, and at dusk its lit windows' light.
    EXPECT_NEAR(far.color.r, 0.8f * 0.5f + 0.1f + render::kWindowLight.x * 0.2f, 1e-5f);
    EXPECT_FLOAT_EQ(far.surface.x, -1);
    EXPECT_FLOAT_EQ(far.surface.z, 0.2f);
}

}  // namespace
}  // namespace rr::test
