// The screen's shapes and icons as triangles: where their vertices fall and how their edges fade.

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include <cmath>
#include <numbers>

#include "platform/render/Icons.h"
#include "platform/render/ScreenDraws.h"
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

TEST(ShapeMeshTest, AShadowsRimFadesLikeItsFillAndLeavesTheMiddleOut) {
    const Outline o = ShapeMesh::roundedRectOutline({20, 20, 100, 60}, 12);
    std::vector<ScreenVertex> filled, rim;
    ShapeMesh(filled, 0, 0).fill(o, {0, 0, 0, 0.3f}, 8);
    ShapeMesh(rim, 0, 0).rim(o, {0, 0, 0, 0.3f}, 8);
    ASSERT_FALSE(rim.empty());
    EXPECT_EQ(filled.size(), rim.size() * 3 / 2) << "the fan's third of the triangles";
    for (const ScreenVertex& v : rim) {
        // Every vertex on the fade: full 4 px inside the outline, clear 4 px outside it.
        const Point q = glm::abs(Point(v.x, v.y) - Point(70, 50)) - Point(50 - 12, 30 - 12);
        const float outside = glm::length(glm::max(q, Point(0))) + std::min(std::max(q.x, q.y), 0.0f) - 12;
        EXPECT_NEAR(outside, v.a == 0 ? 4 : -4, 0.05f) << v.x << "," << v.y;
        EXPECT_TRUE(v.a == 0 || v.a == 0.3f);
    }
}

TEST(ShapeMeshTest, CurvesTakeFewerStepsWhenSmallerButNeverShowAFacet) {
    int before = 0;
    for (float radius : {1.0f, 4.0f, 8.0f, 14.0f, 36.0f, 100.0f, 400.0f}) {
        const int steps = ShapeMesh::quarterSteps(radius);
        EXPECT_GE(steps, before) << radius;
        EXPECT_GE(steps, 2);
        EXPECT_LE(steps, 16);
        // How far the middle of a step's chord lies inside the arc.
        const float stray = radius * (1 - std::cos(std::numbers::pi_v<float> / 4 / static_cast<float>(steps)));
        if (steps < 16) {
            EXPECT_LE(stray, 0.2f + 1e-4f) << radius;
        }
        before = steps;
    }
}

// Triangles of shapes (on the solid texel) and of glyphs (anywhere else in the atlas), each a
// piece of one kind over a box, in the order a frame appends them.
struct Piece {
    bool glyph;
    ScreenRect box;
};

std::vector<ScreenVertex> trianglesOf(const std::vector<Piece>& pieces) {
    std::vector<ScreenVertex> out;
    for (const Piece& p : pieces) {
        const float u = p.glyph ? 0.1f : 0.9f;
        ShapeMesh(out, u, u).rect(p.box, {1, 1, 1, 1});
    }
    return out;
}

TEST(ScreenDrawsTest, ShapesAndGlyphsGoInDrawsOfTheirOwnWithoutChangingWhatLiesOverWhat) {
    const ScreenRect chip{10, 10, 100, 40}, label{20, 20, 80, 20}, button{200, 10, 100, 40}, caption{210, 20, 80, 20},
        shade{0, 0, 1280, 720}, card{400, 200, 400, 200}, title{420, 220, 200, 40};
    struct Case {
        const char* name;
        std::vector<Piece> pieces;
        std::vector<std::pair<bool, size_t>> draws;  // atlas or not, pieces each
    };
    const std::vector<Case> cases = {
        {"no widgets", {}, {}},
        {"shapes alone", {{false, chip}, {false, button}}, {{false, 2}}},
        {"a HUD's side-by-side widgets: their shapes, then their labels",
         {{false, chip}, {true, label}, {false, button}, {true, caption}},
         {{false, 2}, {true, 2}}},
        {"a card's shade over the labels before it starts a layer of its own",
         {{false, chip}, {true, label}, {false, shade}, {false, card}, {true, title}},
         {{false, 1}, {true, 1}, {false, 2}, {true, 1}}},
        {"a shape over its own label, as a focus frame is",
         {{false, chip}, {true, label}, {false, chip}},
         {{false, 1}, {true, 1}, {false, 1}}},
    };
    for (const Case& c : cases) {
        const std::vector<ScreenVertex> triangles = trianglesOf(c.pieces);
        std::vector<ScreenVertex> ordered;
        std::vector<ScreenDraw> draws;
        splitByAtlas(triangles, 0.9f, 0.9f, ordered, draws);
        EXPECT_EQ(ordered.size(), triangles.size()) << c.name;
        ASSERT_EQ(draws.size(), c.draws.size()) << c.name;
        size_t next = 0;
        for (size_t i = 0; i < draws.size(); ++i) {
            EXPECT_EQ(draws[i].atlas, c.draws[i].first) << c.name << ", draw " << i;
            EXPECT_EQ(draws[i].first, next) << c.name << ", draw " << i;
            EXPECT_EQ(draws[i].count, c.draws[i].second * 6) << c.name << ", draw " << i;
            for (size_t v = draws[i].first; v < draws[i].first + draws[i].count; ++v)
                EXPECT_EQ(ordered[v].u == 0.1f, draws[i].atlas) << c.name << ", draw " << i;
            next += draws[i].count;
        }
    }
}

TEST(ScreenDrawsTest, ATriangleThatReachesIntoTheAtlasAnywhereIsDrawnWithIt) {
    std::vector<ScreenVertex> triangles = trianglesOf({{false, {0, 0, 10, 10}}});
    triangles[4].u = 0.2f;  // the second triangle's middle corner
    std::vector<ScreenVertex> ordered;
    std::vector<ScreenDraw> draws;
    splitByAtlas(triangles, 0.9f, 0.9f, ordered, draws);
    ASSERT_EQ(draws.size(), 2u);
    EXPECT_FALSE(draws[0].atlas);
    EXPECT_EQ(draws[0].count, 3u);
    EXPECT_TRUE(draws[1].atlas);
    EXPECT_EQ(draws[1].count, 3u);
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
