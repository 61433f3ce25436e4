#pragma once
// Flat, antialiased shapes of the screen as triangles appended to one vertex list: convex
// outlines (rounded rectangles, circles, capsules, polygons) filled with a colour or a vertical
// gradient, bands along an outline (rings, frames, arcs) and soft shadows. The edge of every
// shape fades out over a pixel, so curves look smooth without multisampling; every vertex
// samples the atlas's solid texel, so shapes and text go in one draw.

#include <glm/vec2.hpp>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/render/WidgetLayout.h"

namespace rr::render {

struct ScreenVertex {
    float x, y, u, v;
    float r, g, b, a;
};

using Point = glm::vec2;
using Outline = std::vector<Point>;  // a closed convex outline, either way round

class ShapeMesh {
public:
    ShapeMesh(std::vector<ScreenVertex>& out, float solidU, float solidV) : out_(out), u_(solidU), v_(solidV) {}

    // A rectangle with hard edges, for what is aligned to pixels anyway (fades, bars).
    void rect(const ScreenRect& r, const Color& c);
    // The outline filled, its edge fading out over `feather` pixels centred on the outline; a
    // wide feather makes a soft shadow. With `bottom`, the colour runs from `c` at the top to it.
    void fill(const Outline& outline, const Color& c, float feather = 1);
    void fill(const Outline& outline, const Color& c, const Color& bottom, float feather = 1);
    // The fading edge of `fill` alone, from `feather` / 2 inside the outline to as far outside:
    // a soft shadow whose middle an opaque shape covers, so blending it there would be wasted.
    void rim(const Outline& outline, const Color& c, float feather);
    // A band `thickness` wide inside the closed outline: a ring, a frame.
    void band(const Outline& outline, float thickness, const Color& c);
    // An open band along an arc, from angle a0 to a1 (radians, 0 to the right, clockwise as y
    // runs down), `thickness` wide, centred on the radius.
    void arc(Point centre, float radius, float thickness, float a0, float a1, const Color& c);

    void roundedRect(const ScreenRect& r, float radius, const Color& c) { fill(roundedRectOutline(r, radius), c); }
    void circle(Point centre, float radius, const Color& c) { fill(circleOutline(centre, radius), c); }
    void ring(Point centre, float radius, float thickness, const Color& c) {
        band(circleOutline(centre, radius), thickness, c);
    }
    // A segment `thickness` wide with round ends.
    void capsule(Point a, Point b, float thickness, const Color& c) { fill(capsuleOutline(a, b, thickness / 2), c); }

    static Outline roundedRectOutline(const ScreenRect& r, float radius);
    static Outline circleOutline(Point centre, float radius);
    static Outline capsuleOutline(Point a, Point b, float radius);
    // Steps for a quarter of a circle of that radius in pixels: enough that no facet shows, and
    // no more, as every step is three more triangles for the rasteriser to set up.
    static int quarterSteps(float radius);

private:
    void fillOrRim(const Outline& outline, const Color& top, const Color& bottom, float feather, bool middle);
    void vertex(Point p, const Color& c);

    std::vector<ScreenVertex>& out_;
    float u_, v_;
};

}  // namespace rr::render
