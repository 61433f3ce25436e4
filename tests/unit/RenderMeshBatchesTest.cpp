// How a frame's mesh parts are grouped into instanced draws.

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/MeshBatches.h"
#include "platform/render/ShadowFit.h"

namespace rr::test {
namespace {

using render::MeshBatch;
using render::MeshDraw;

MeshDraw part(const std::string& primitive, float x, Color color = {}, bool castShadows = true) {
    return {primitive, glm::translate(glm::mat4(1), Vec3(x, 0, 0)), color, castShadows};
}

std::vector<std::string> primitives(const std::vector<MeshBatch>& batches) {
    std::vector<std::string> out;
    for (const MeshBatch& b : batches) out.push_back(b.primitive);
    return out;
}

TEST(MeshBatchesTest, EveryPrimitiveIsOneDrawWhateverItsMaterials) {
    // Two trucks of different paint and a street: parts of one primitive share one draw.
    const Color red{0.8f, 0.1f, 0.1f, 1}, yellow{0.9f, 0.8f, 0.1f, 1}, grey{0.4f, 0.4f, 0.4f, 1};
    const std::vector<MeshDraw> draws = {part("box", 0, red),      part("cylinder", 1, grey),
                                         part("box", 5, yellow),   part("cylinder", 6, grey),
                                         part("plane", 0, grey)};
    const render::MeshBatches b = render::batchMeshes(draws, Vec3(0));
    EXPECT_EQ(primitives(b.solid), (std::vector<std::string>{"box", "cylinder", "plane"}));
    EXPECT_TRUE(b.blended.empty());
    ASSERT_EQ(b.solid[0].instances.size(), 2u);
    // Each instance keeps its own place and colour, in the scene's order.
    EXPECT_EQ(b.solid[0].instances[0].color, red);
    EXPECT_EQ(b.solid[0].instances[1].color, yellow);
    EXPECT_FLOAT_EQ(b.solid[0].instances[1].model[3].x, 5);
    EXPECT_EQ(b.drawCount(), 6u);  // three solid draws and the same three for the shadow pass
}

TEST(MeshBatchesTest, SeeThroughPartsDrawApartFarthestFirstAndShadowsTakeOnlyCasters) {
    const Color glass{0.5f, 0.7f, 0.9f, 0.6f}, blur{0.85f, 0.88f, 0.92f, 0.35f};
    const std::vector<MeshDraw> draws = {part("box", 2, glass),  part("box", 0),
                                         part("box", -9, glass), part("box", 30, glass),
                                         part("sphere", 1, {}, false), part("cylinder", 4, blur)};
    const render::MeshBatches b = render::batchMeshes(draws, Vec3(0));
    EXPECT_EQ(primitives(b.solid), (std::vector<std::string>{"box", "sphere"}));
    ASSERT_EQ(primitives(b.blended), (std::vector<std::string>{"box", "cylinder"}));
    std::vector<float> order;
    for (const render::MeshInstance& i : b.blended[0].instances) order.push_back(i.model[3].x);
    EXPECT_EQ(order, (std::vector<float>{30, -9, 2}));
    // The sphere casts none, nor the rotor's faint blur; the see-through boxes do, in the boxes'
    // one shadow draw.
    ASSERT_EQ(primitives(b.casters), (std::vector<std::string>{"box"}));
    EXPECT_EQ(b.casters[0].instances.size(), 4u);
}

TEST(MeshBatchesTest, PartsThatWearASurfaceDrawApartFromPlainOnesButCastWithThem) {
    MeshDraw road = part("box", 0), roof = part("box", 3), plain = part("box", 6);
    road.surface = 1;
    roof.top = 7;  // a surface on the top alone is a surface too
    const render::MeshBatches b = render::batchMeshes({road, plain, roof}, Vec3(0));
    ASSERT_EQ(b.solid.size(), 2u);
    EXPECT_FALSE(b.solid[0].surfaced);
    EXPECT_EQ(b.solid[0].instances.size(), 1u);
    EXPECT_TRUE(b.solid[1].surfaced);
    ASSERT_EQ(b.solid[1].instances.size(), 2u);
    EXPECT_FLOAT_EQ(b.solid[1].instances[0].surface.x, 1);
    EXPECT_FLOAT_EQ(b.solid[1].instances[1].surface.y, 7);
    // The shadow pass samples no surface: one draw of every box.
    ASSERT_EQ(b.casters.size(), 1u);
    EXPECT_EQ(b.casters[0].instances.size(), 3u);
}

TEST(MeshBatchesTest, AMirroredPartIsDrawnAsItsUnmirroredTwinInTheSamePlace) {
    // A wheel mirrored to the other side of a car: its faces must still wind outward.
    MeshDraw wheel = part("cylinder", 2);
    wheel.model = glm::scale(wheel.model, Vec3(-1, 0.2f, 1));
    const render::MeshBatches b = render::batchMeshes({wheel}, Vec3(0));
    ASSERT_EQ(b.solid.size(), 1u);
    const glm::mat4& m = b.solid[0].instances[0].model;
    EXPECT_GT(glm::determinant(glm::mat3(m)), 0);
    const render::WorldBox was = render::worldBox("cylinder", wheel.model), is = render::worldBox("cylinder", m);
    EXPECT_EQ(is.centre, was.centre);
    EXPECT_EQ(is.halfSize, was.halfSize);
    EXPECT_GT(glm::determinant(glm::mat3(b.casters[0].instances[0].model)), 0);
}

}  // namespace
}  // namespace rr::test
