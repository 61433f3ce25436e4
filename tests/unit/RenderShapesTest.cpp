// The screen's shapes and icons as triangles: where their vertices fall and how their edges fade.

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "platform/render/Icons.h"
#include "platform/render/ShapeMesh.h"

namespace rr::render {
namespace {

// Distance from a point to a segment.
float distanceToSegment(Point p, Point a, Point b) {
    const Point d = b - a;
    if (glm::dot(d, d) == 0) return glm::distance(p, a);
    const float t = std::clamp(glm::dot(p - a, d) / glm::dot(d, d), 0.0f, 1.0f);
    return glm::distance(p, a + d * t);
}

TEST(ShapeMeshTest, AFilledShapeIsOpaqueHalfAPixelInsideItsOutlineAndClearHalfAPixelOutside) {
    // A pill (the round look of a wide box): its two half circles meet its straight sides where
    // neighbouring corners of the rounded rectangle fall on one point, which once threw a spike.
    struct Case {
        const char* name;
        ScreenRect rect;
        float radius;
    };
    for (const Case& c : {Case{"pill", {10, 10, 100, 40}, 20}, Case{"circle", {10, 10, 40, 40}, 20}}) {
        std::vector<ScreenVertex> out;
        ShapeMesh mesh(out, 0.5f, 0.5f);
        mesh.roundedRect(c.rect, c.radius, {1, 1, 1, 1});
        ASSERT_FALSE(out.empty()) << c.name;
        ASSERT_EQ(out.size() % 3, 0u) << c.name;
        const Point a{c.rect.x + c.radius, c.rect.y + c.rect.h / 2}, b{c.rect.x + c.rect.w - c.radius, a.y};
        for (const ScreenVertex& v : out) {
            const float d = distanceToSegment({v.x, v.y}, a, b);
            if (v.a == 0) {
                EXPECT_NEAR(d, c.radius + 0.5f, 0.05f) << c.name << " at " << v.x << "," << v.y;
            } else if (d > 1e-3f) {  // all but the fan's centre
                EXPECT_NEAR(d, c.radius - 0.5f, 0.05f) << c.name << " at " << v.x << "," << v.y;
            }
            EXPECT_EQ(v.u, 0.5f);
        }
    }
}

TEST(ShapeMeshTest, AGradientRunsFromTheTopColourToTheBottomOne) {
    std::vector<ScreenVertex> out;
    ShapeMesh mesh(out, 0, 0);
    mesh.fill(ShapeMesh::roundedRectOutline({0, 0, 100, 50}, 10), {1, 0, 0, 1}, {0, 0, 1, 1});
    for (const ScreenVertex& v : out) {
        const float t = std::clamp(v.y / 50, 0.0f, 1.0f);
        EXPECT_NEAR(v.r, 1 - t, 0.02f) << v.y;
        EXPECT_NEAR(v.b, t, 0.02f) << v.y;
    }
}

TEST(ShapeMeshTest, ABandLiesBetweenTheOutlineAndItsThicknessInside) {
    std::vector<ScreenVertex> out;
    ShapeMesh mesh(out, 0, 0);
    mesh.ring({50, 50}, 20, 4, {1, 1, 1, 1});
    ASSERT_FALSE(out.empty());
    for (const ScreenVertex& v : out) {
        const float d = glm::distance(Point(v.x, v.y), Point(50, 50));
        EXPECT_GE(d, 20 - 4 - 0.5f - 0.05f);
        EXPECT_LE(d, 20 + 0.5f + 0.05f);
        if (v.a > 0) {
            EXPECT_TRUE(d > 15.4f && d < 19.6f) << d;
        }
    }
}

TEST(IconsTest, EveryIconDrawsInsideItsBoxAndAnUnknownOneDrawsNothing) {
    const ScreenRect box{100, 40, 64, 48};  // not square: the icon takes the square in the middle
    for (const std::string& name : iconNames()) {
        std::vector<ScreenVertex> out;
        ShapeMesh mesh(out, 0, 0);
        ASSERT_TRUE(drawIcon(mesh, name, box, {1, 1, 1, 1})) << name;
        EXPECT_GT(out.size(), 6u) << name << " is more than a plain rectangle";
        for (const ScreenVertex& v : out) {
            EXPECT_GE(v.x, 108 - 1.0f) << name;
            EXPECT_LE(v.x, 156 + 1.0f) << name;
            EXPECT_GE(v.y, 40 - 1.0f) << name;
            EXPECT_LE(v.y, 88 + 1.0f) << name;
        }
    }
    std::vector<ScreenVertex> out;
    ShapeMesh mesh(out, 0, 0);
    EXPECT_FALSE(drawIcon(mesh, "unicorn", box, {1, 1, 1, 1}));
    EXPECT_TRUE(out.empty());
    EXPECT_FALSE(isIconName("unicorn"));
    EXPECT_TRUE(isIconName("heart"));
}

}  // namespace
}  // namespace rr::render
