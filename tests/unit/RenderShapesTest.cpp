// The screen's shapes and icons as triangles: what they cover and how their edges fade.

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include <cmath>
#include <functional>
#include <numbers>

#include "platform/render/Icons.h"
#include "platform/render/ScreenDraws.h"
#include "platform/render/ShapeMesh.h"

namespace rr::render {
namespace {

// How far a point in a box's own frame lies outside the box's rounded shape.
float outside(Point local, const ScreenVertex& box) {
    // Moves the point into one quarter by symmetry and measures it from the centre of the corner's
    // arc. For a box with halves 50 and 20 and radius 20, the point (50, 0) gives q = (20, 0).
    const Point q = glm::abs(local) - Point(box.halfW, box.halfH) + box.radius;
    // The length measures points beyond the arc's centre, and the min term gives the depth of
    // points inside. For q = (20, 0) it is 20 + 0 - 20 = 0, on the outline; the middle of the same
    // box gives -20. Negative is inside.
    return glm::length(glm::max(q, Point(0))) + std::min(std::max(q.x, q.y), 0.0f) - box.radius;
}

// What the shape shader draws at a screen point: the covering triangle's shape over its shadow,
// at the point's place in its box (its u, v interpolated); alpha 0 where no triangle is.
Color drawnAt(const std::vector<ScreenVertex>& out, Point p) {
    // Testing i + 2 against the size keeps an empty list from being read, where size() - 2 would
    // wrap round to a huge number.
    for (size_t i = 0; i + 2 < out.size(); i += 3) {
        const ScreenVertex &a = out[i], &b = out[i + 1], &c = out[i + 2];
        // Twice the signed area. The weights below are divided by it, so they come out positive
        // inside whichever way the triangle is wound; an area of 0 has to be skipped first.
        const float area = (b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y);
        if (area == 0) continue;
        const float wb = ((p.x - a.x) * (c.y - a.y) - (c.x - a.x) * (p.y - a.y)) / area;
        const float wc = ((b.x - a.x) * (p.y - a.y) - (p.x - a.x) * (b.y - a.y)) / area;
        const float wa = 1 - wb - wc;
        // The small slack lets a point on the diagonal between a quad's two triangles be found.
        // The first triangle that holds it gives the answer, so later ones over the same point are
        // not blended in.
        if (wa < -1e-5f || wb < -1e-5f || wc < -1e-5f) continue;
        const auto at = [&](float ScreenVertex::*f) { return wa * a.*f + wb * b.*f + wc * c.*f; };
        const Point local(at(&ScreenVertex::u), at(&ScreenVertex::v));
        // Size, radius and fade are read from one corner, as they are the same over a shape's
        // quad; only place and colour are interpolated. With a fade of 1 px the cover is 1 at half
        // a pixel inside the outline, 0.5 on it and 0 at half a pixel outside.
        const float shape = at(&ScreenVertex::a) * std::clamp(0.5f - outside(local, a) / a.fade, 0.0f, 1.0f);
        const float shadow = a.shadowAlpha * std::clamp(0.5f - outside(local - Point(0, a.shadowDrop), a) / a.shadowFade,
                                                        0.0f, 1.0f);
        // Laying one over the other: a shape of 0.5 on a shadow of 0.4 gives 0.5 + 0.4 - 0.2 =
        // 0.7.
        const float alpha = shape + shadow - shape * shadow;
        // The shadow is black and adds alpha but no colour, so the shape's colour is scaled by its
        // share, 0.5 / 0.7 in that example. Alpha 0 is kept out of the division.
        const float k = alpha > 0 ? shape / alpha : 0;
        return {at(&ScreenVertex::r) * k, at(&ScreenVertex::g) * k, at(&ScreenVertex::b) * k, alpha};
    }
    return {0, 0, 0, 0};
}

float alphaAt(const std::vector<ScreenVertex>& out, Point p) { return drawnAt(out, p).a; }

// How many triangles hold the point strictly inside: more than one would blend it twice.
int trianglesAt(const std::vector<ScreenVertex>& out, Point p) {
    int n = 0;
    for (size_t i = 0; i + 2 < out.size(); i += 3) {
        const ScreenVertex &a = out[i], &b = out[i + 1], &c = out[i + 2];
        const float area = (b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y);
        const float wb = ((p.x - a.x) * (c.y - a.y) - (c.x - a.x) * (p.y - a.y)) / area;
        const float wc = ((b.x - a.x) * (p.y - a.y) - (p.x - a.x) * (b.y - a.y)) / area;
        // The margin leaves out points on an edge, so a point on a quad's diagonal counts for
        // neither half. A triangle without area needs no test of its own: its weights are infinite
        // or not numbers and fail at least one of the three comparisons.
        if (wb > 1e-3f && wc > 1e-3f && 1 - wb - wc > 1e-3f) ++n;
    }
    return n;
}

TEST(ShapeMeshTest, RoundShapesAreFullInsideHalfOnTheirOutlineAndClearPastTheirFade) {
    // The capsule runs 50 px along (0.8, 0.6), and across is at right angles to it. Being 8 wide
    // it reaches 4 px from its line, so a point 4 px off lies on the outline and one 4.5 px off is
    // past the fade.
    const Point axis = glm::normalize(Point(40, 30));
    const Point across(-axis.y, axis.x);
    const Point a{10, 10}, b{50, 40};  // a capsule 8 wide between them
    struct Case {
        const char* name;
        std::function<void(ShapeMesh&)> draw;
        std::vector<std::pair<Point, float>> alphas;  // where, and the alpha there
    };
    // The chip's bottom edge is at y = 80 and its shadow's at 83, fading over 8 px from 79 to 87.
    // At y = 81 the shadow is 2 px inside its edge: 0.4 * (0.5 + 2 / 8) = 0.3. At the top, y = 20
    // is on the chip's outline, 0.5 * 0.5 = 0.25, and 3 px outside the shadow's, 0.4 * (0.5 - 3 /
    // 8) = 0.05.
    const std::vector<Case> cases = {
        {"a pill",
         [](ShapeMesh& m) { m.roundedRect({10, 10, 100, 40}, 20, {1, 1, 1, 1}); },
         {{{60, 30}, 1}, {{60, 10}, 0.5f}, {{60, 10.5f}, 1}, {{60, 9.5f}, 0}, {{110, 30}, 0.5f}, {{111, 30}, 0},
          {{30 - 20 * std::sqrt(0.5f), 30 - 20 * std::sqrt(0.5f)}, 0.5f}, {{11, 11}, 0}}},
        {"a circle",
         [](ShapeMesh& m) { m.circle({50, 50}, 20, {1, 1, 1, 0.5f}); },
         {{{50, 50}, 0.5f}, {{70, 50}, 0.25f}, {{50, 29.5f}, 0}, {{50 + 14, 50}, 0.5f}, {{65, 65}, 0}}},
        {"a capsule at a slant",
         [&](ShapeMesh& m) { m.capsule(a, b, 8, {1, 1, 1, 1}); },
         {{a, 1}, {b, 1}, {(a + b) / 2.0f, 1}, {b + axis * 4.0f, 0.5f}, {b + axis * 4.5f, 0}, {a - axis * 4.5f, 0},
          {(a + b) / 2.0f + across * 4.0f, 0.5f}, {(a + b) / 2.0f - across * 3.5f, 1}}},
        {"a see-through chip over a shadow 3 px lower that fades over 8 px",
         [](ShapeMesh& m) { m.roundedRect({20, 20, 100, 60}, 12, {1, 1, 1, 0.5f}, {1, 1, 1, 0.5f}, {3, 8, 0.4f}); },
         // Inside both, the chip over its shadow: 0.5 + 0.4 - 0.5 * 0.4.
         {{{70, 50}, 0.7f}, {{70, 20}, 0.25f + 0.05f - 0.25f * 0.05f}, {{70, 21}, 0.5f + 0.1f - 0.5f * 0.1f}, {{70, 19}, 0},
          {{70, 81}, 0.4f * 0.75f}, {{70, 83}, 0.2f}, {{70, 87}, 0}, {{124, 53}, 0}, {{120.5f, 53}, 0.4f * 0.4375f}}},
    };
    for (const Case& c : cases) {
        std::vector<ScreenVertex> out;
        ShapeMesh mesh(out);
        c.draw(mesh);
        ASSERT_EQ(out.size() % 6, 0u) << c.name << ": quads";
        for (const auto& [p, alpha] : c.alphas) {
            EXPECT_NEAR(alphaAt(out, p), alpha, 0.01f) << c.name << " at " << p.x << "," << p.y;
            // The alpha check takes the first triangle found and would miss an overlap, so that is
            // counted apart.
            EXPECT_LE(trianglesAt(out, p), 1) << c.name << " at " << p.x << "," << p.y;
        }
    }
}

TEST(ShapeMeshTest, AShapeOverItsShadowIsTheShapeWhereWholeAndTheShadowsBlackBeyond) {
    std::vector<ScreenVertex> out;
    ShapeMesh(out).roundedRect({100, 50, 120, 120}, 14, {0.2f, 0.5f, 1, 1}, {0.2f, 0.5f, 1, 1}, {3, 8, 0.28f});
    ASSERT_EQ(out.size(), 6u) << "one quad for both";
    // The shape ends at y = 170 and its shadow at 173. At 172 the shadow is 0.5 + 1 / 8 = 0.625 of
    // its alpha, and its fade ends at 177, short of the last point tested.
    const Color inside = drawnAt(out, {160, 110}), below = drawnAt(out, {160, 172});
    EXPECT_NEAR(inside.a, 1, 1e-5f);
    EXPECT_NEAR(inside.b, 1, 1e-5f) << "the shadow does not show through an opaque shape";
    EXPECT_NEAR(below.a, 0.28f * 0.625f, 1e-4f) << "1 px inside the shadow, 2 px below the shape";
    // An exact 0 can be asked for: 2 px out the shape's cover is clamped to 0, and its colour is
    // multiplied by that.
    EXPECT_EQ(below.r + below.g + below.b, 0) << "the shadow is black";
    EXPECT_EQ(alphaAt(out, {160, 178}), 0) << "past the shadow's fade";
}

TEST(ShapeMeshTest, AColourTooFaintToChangeAPixelDrawsNothing) {
    // The first is under half a step of an 8-bit channel and rounds away; the second is one whole
    // step and has to be drawn.
    const Color faint{1, 1, 1, 0.4f / 255}, seen{1, 1, 1, 1.0f / 255};
    for (const Color& c : {faint, seen}) {
        std::vector<ScreenVertex> out;
        ShapeMesh mesh(out);
        mesh.rect({0, 0, 1280, 720}, c);
        // The shadow gets the same faint alpha, or it would be a reason of its own to draw the
        // quad.
        mesh.roundedRect({10, 10, 100, 40}, 12, c, c, {3, 8, c.a});
        mesh.circle({50, 50}, 20, c);
        mesh.capsule({10, 10}, {50, 40}, 8, c);
        mesh.ring({50, 50}, 20, 4, c);
        mesh.fill({{0, 0}, {10, 0}, {0, 10}}, c);
        EXPECT_EQ(out.empty(), c.a == faint.a) << c.a * 255 << " of 255";
    }
}

TEST(ShapeMeshTest, AGradientRunsFromTheTopColourToTheBottomOne) {
    std::vector<ScreenVertex> out;
    ShapeMesh mesh(out);
    mesh.roundedRect({0, 0, 100, 50}, 10, {1, 0, 0, 1}, {0, 0, 1, 1});
    for (const float y : {0.5f, 25.0f, 49.5f}) {
        const Color c = drawnAt(out, {50, y});
        EXPECT_NEAR(c.r, 1 - y / 50, 0.01f) << y;
        EXPECT_NEAR(c.b, y / 50, 0.01f) << y;
    }
}

TEST(ShapeMeshTest, ABandLiesBetweenTheOutlineAndItsThicknessInside) {
    std::vector<ScreenVertex> out;
    ShapeMesh mesh(out);
    mesh.ring({50, 50}, 20, 4, {1, 1, 1, 1});
    ASSERT_FALSE(out.empty());
    // The band spans 16 to 20 px from the centre, and the half pixel of fade widens that to 15.5
    // and 20.5. Corners beyond 19.6 must have alpha 0, so the outer edge fades out through the
    // colours of its corners.
    for (const ScreenVertex& v : out) {
        const float d = glm::distance(Point(v.x, v.y), Point(50, 50));
        EXPECT_GE(d, 20 - 4 - 0.5f - 0.05f);
        EXPECT_LE(d, 20 + 0.5f + 0.05f);
        if (v.a > 0) {
            EXPECT_TRUE(d > 15.4f && d < 19.6f) << d;
        }
    }
}

TEST(ShapeMeshTest, CurvesTakeFewerStepsWhenSmallerButNeverShowAFacet) {
    int before = 0;
    // The radii rise, so comparing with the step count before is enough to show that it never
    // falls as shapes grow.
    for (float radius : {1.0f, 4.0f, 8.0f, 14.0f, 36.0f, 100.0f, 400.0f}) {
        const int steps = ShapeMesh::quarterSteps(radius);
        EXPECT_GE(steps, before) << radius;
        EXPECT_GE(steps, 2);
        EXPECT_LE(steps, 16);
        // How far the middle of a step's chord lies inside the arc.
        const float stray = radius * (1 - std::cos(std::numbers::pi_v<float> / 4 / static_cast<float>(steps)));
        // At radius 100, 12 steps would stray 0.214 px and 13 stray 0.182, so 13 are needed. At
        // radius 400 even 16 stray about 0.48 px; the cap wins there and the limit is not asked
        // for.
        if (steps < 16) {
            EXPECT_LE(stray, 0.2f + 1e-4f) << radius;
        }
        before = steps;
    }
}

// Triangles of rounded shapes, plain triangles and glyphs, each a piece of one kind over a box, in
// the order a frame appends them.
struct Piece {
    ScreenProgram program;
    ScreenRect box;
};

std::vector<ScreenVertex> trianglesOf(const std::vector<Piece>& pieces) {
    std::vector<ScreenVertex> out;
    for (const Piece& p : pieces) {
        // Remembers where this piece starts, so that a glyph's fade of 0, the mark that sets it
        // apart, goes on its own corners and not on those of earlier pieces.
        const size_t first = out.size();
        if (p.program == ScreenProgram::Shape)
            ShapeMesh(out).roundedRect(p.box, 8, {1, 1, 1, 1});
        else
            ShapeMesh(out).rect(p.box, {1, 1, 1, 1});
        if (p.program == ScreenProgram::Glyph)
            for (size_t i = first; i < out.size(); ++i) out[i].fade = 0;
    }
    return out;
}

TEST(ScreenDrawsTest, EachProgramsTrianglesGoInDrawsOfTheirOwnWithoutChangingWhatLiesOverWhat) {
    constexpr ScreenProgram S = ScreenProgram::Shape, P = ScreenProgram::Plain, G = ScreenProgram::Glyph;
    const ScreenRect chip{10, 10, 100, 40}, icon{14, 14, 32, 32}, label{50, 20, 50, 20}, button{200, 10, 100, 40},
        icon2{204, 14, 32, 32}, caption{240, 20, 50, 20}, shade{0, 0, 1280, 720}, card{400, 200, 400, 200},
        title{420, 220, 200, 40}, frame{6, 6, 108, 48};
    struct Case {
        const char* name;
        std::vector<Piece> pieces;
        std::vector<std::pair<ScreenProgram, size_t>> draws;  // the program, pieces each
    };
    // In the HUD case the icons lie over their chips but under no label, so they can join the
    // shapes' draw, and both labels wait for one glyph draw. The frame covers a label already
    // appended; put in the earlier shape draw it would end up beneath it, so it needs a draw after
    // the glyphs.
    const std::vector<Case> cases = {
        {"no widgets", {}, {}},
        {"shapes alone", {{S, chip}, {S, button}}, {{S, 2}}},
        {"a HUD's side-by-side widgets: their shapes and small icons, then their labels",
         {{S, chip}, {P, icon}, {G, label}, {S, button}, {P, icon2}, {G, caption}},
         {{S, 4}, {G, 2}}},
        {"a card's shade over the labels before it, and the card over the shade, start layers",
         {{S, chip}, {G, label}, {P, shade}, {S, card}, {G, title}},
         {{S, 1}, {G, 1}, {P, 1}, {S, 1}, {G, 1}}},
        {"a frame over its own button's label, as the focus is",
         {{S, chip}, {G, label}, {P, frame}},
         {{S, 1}, {G, 1}, {P, 1}}},
    };
    for (const Case& c : cases) {
        const std::vector<ScreenVertex> triangles = trianglesOf(c.pieces);
        std::vector<ScreenVertex> ordered;
        std::vector<ScreenDraw> draws;
        splitByProgram(triangles, ordered, draws);
        EXPECT_EQ(ordered.size(), triangles.size()) << c.name;
        ASSERT_EQ(draws.size(), c.draws.size()) << c.name;
        size_t next = 0;
        for (size_t i = 0; i < draws.size(); ++i) {
            EXPECT_EQ(draws[i].program, c.draws[i].first) << c.name << ", draw " << i;
            // Each draw must start where the last one ended, so the draws cover the ordered list
            // without gaps or overlaps.
            EXPECT_EQ(draws[i].first, next) << c.name << ", draw " << i;
            EXPECT_EQ(draws[i].count, c.draws[i].second * 6) << c.name << ", draw " << i;
            for (size_t v = draws[i].first; v < draws[i].first + draws[i].count; ++v) {
                EXPECT_EQ(isGlyph(ordered[v]), draws[i].program == G) << c.name << ", draw " << i;
                // Only a plain draw is checked for plain triangles, since a shape draw may hold
                // some too: the HUD's first draw is 4 * 6 = 24 corners, half of them from icons.
                if (draws[i].program == P) {
                    EXPECT_TRUE(isPlain(ordered[v])) << c.name << ", draw " << i;
                }
            }
            next += draws[i].count;
        }
    }
}

TEST(ScreenDrawsTest, ATriangleThatReachesIntoTheAtlasAnywhereIsDrawnWithIt) {
    std::vector<ScreenVertex> triangles = trianglesOf({{ScreenProgram::Plain, {0, 0, 100, 100}}});
    // Corners 3 to 5 are the second triangle. Its first corner is still plain, so a split that
    // looked at that one alone would draw it without the atlas.
    triangles[4].fade = 0;  // the second triangle's middle corner a glyph's
    std::vector<ScreenVertex> ordered;
    std::vector<ScreenDraw> draws;
    splitByProgram(triangles, ordered, draws);
    ASSERT_EQ(draws.size(), 2u);
    EXPECT_EQ(draws[0].program, ScreenProgram::Plain);
    EXPECT_EQ(draws[0].count, 3u);
    EXPECT_EQ(draws[1].program, ScreenProgram::Glyph);
    EXPECT_EQ(draws[1].count, 3u);
}

TEST(IconsTest, EveryIconDrawsInsideItsBoxAndAnUnknownOneDrawsNothing) {
    const ScreenRect box{100, 40, 64, 48};  // not square: the icon takes the square in the middle
    for (const std::string& name : iconNames()) {
        std::vector<ScreenVertex> out;
        ShapeMesh mesh(out);
        ASSERT_TRUE(drawIcon(mesh, name, box, {1, 1, 1, 1})) << name;
        EXPECT_FALSE(out.empty()) << name;
        // The middle square of a 64 by 48 box is 48 wide and starts (64 - 48) / 2 = 8 px in: x
        // from 108 to 156, y from 40 to 88. The extra pixel leaves room for faded edges.
        for (const ScreenVertex& v : out) {
            EXPECT_GE(v.x, 108 - 1.0f) << name;
            EXPECT_LE(v.x, 156 + 1.0f) << name;
            EXPECT_GE(v.y, 40 - 1.0f) << name;
            EXPECT_LE(v.y, 88 + 1.0f) << name;
        }
    }
    std::vector<ScreenVertex> out;
    ShapeMesh mesh(out);
    EXPECT_FALSE(drawIcon(mesh, "unicorn", box, {1, 1, 1, 1}));
    EXPECT_TRUE(out.empty());
    EXPECT_FALSE(isIconName("unicorn"));
    EXPECT_TRUE(isIconName("heart"));
}

}  // namespace
}  // namespace rr::render
