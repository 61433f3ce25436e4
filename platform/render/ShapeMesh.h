#pragma once
// Flat, antialiased shapes of the screen as triangles appended to one vertex list. Rounded
// rectangles, circles and capsules are quads whose pixels work out how far they lie outside the
// shape (GlWidgets' shape shader): two triangles each, however round, with an exact edge that
// fades out over a pixel, or over many for a soft shadow. Other convex outlines (an icon's
// polygons) are filled with fans whose edges fade the same way, and bands along an outline make
// rings, frames and arcs. A software renderer sets up every triangle and shades each partly
// covered 4 x 4 block once per triangle touching it, so fewer, fatter triangles are cheaper.

#include <glm/vec2.hpp>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/render/WidgetLayout.h"

namespace rr::render {

struct ScreenVertex {
    float x, y;  // on the screen, in pixels, y down
    float u, v;  // a glyph's place in the font's atlas; a shape's point from its box's centre
    float r, g, b, a;
    // A shape's box (half its width and height, its corner radius) and the width its edge fades
    // over; all 0 for a glyph, which is how the draws tell the two apart.
    float halfW = 0, halfH = 0, radius = 0, fade = 0;
    // The black shadow under the shape's box: how far down it lies, the width its edge fades
    // over and its alpha (0: none).
    float shadowDrop = 0, shadowFade = 0, shadowAlpha = 0;
};

// A soft black shadow under a shape: the shape's box moved down by `drop` pixels, its edge
// fading over `fade` pixels, at `alpha` where whole.
struct DropShadow {
    float drop = 0, fade = 1, alpha = 0;
};

// Blended at an alpha under this, a colour changes no pixel of an 8-bit screen, so it is not
// drawn (a faded-out panel, the last of a flash).
constexpr float kUnseenAlpha = 0.5f / 255;

// The box of a plain triangle (a fan, a band, a hard-edged rectangle), whose fading edges are in
// its vertices' alpha: so large that every pixel of the triangle lies deep inside it.
constexpr float kEverywhere = 1e5f;

// Whether the vertex is a glyph's, drawn with the font's atlas.
inline bool isGlyph(const ScreenVertex& v) { return v.fade == 0; }
// Whether the vertex is a plain triangle's, whose colour is all there is to it.
inline bool isPlain(const ScreenVertex& v) { return v.fade > 0 && v.halfW >= kEverywhere; }

using Point = glm::vec2;
using Outline = std::vector<Point>;  // a closed convex outline, either way round

class ShapeMesh {
public:
    explicit ShapeMesh(std::vector<ScreenVertex>& out) : out_(out) {}

    // A rectangle with hard edges, for what is aligned to pixels anyway (fades, bars).
    void rect(const ScreenRect& r, const Color& c);
    // A rounded rectangle (the radius clamped to half its shorter side), its edge fading out over
    // `fade` pixels centred on its outline; a wide fade makes a soft glow. With `bottom`, the
    // colour runs from `top` at the rectangle's top to `bottom` at its bottom. With a shadow, the
    // one quad draws the shadow and the shape over it, so each pixel is blended once.
    void roundedRect(const ScreenRect& r, float radius, const Color& c, float fade = 1) {
        roundedRect(r, radius, c, c, {}, fade);
    }
    void roundedRect(const ScreenRect& r, float radius, const Color& top, const Color& bottom,
                     const DropShadow& shadow = {}, float fade = 1);
    void circle(Point centre, float radius, const Color& c) {
        roundedRect({centre.x - radius, centre.y - radius, 2 * radius, 2 * radius}, radius, c);
    }
    // A segment `thickness` wide with round ends.
    void capsule(Point a, Point b, float thickness, const Color& c);
    // The outline filled, its edge fading out over a pixel centred on the outline.
    void fill(const Outline& outline, const Color& c);
    // A band `thickness` wide inside the closed outline: a ring, a frame.
    void band(const Outline& outline, float thickness, const Color& c);
    // An open band along an arc, from angle a0 to a1 (radians, 0 to the right, clockwise as y
    // runs down), `thickness` wide, centred on the radius.
    void arc(Point centre, float radius, float thickness, float a0, float a1, const Color& c);
    void ring(Point centre, float radius, float thickness, const Color& c) {
        band(circleOutline(centre, radius), thickness, c);
    }

    static Outline roundedRectOutline(const ScreenRect& r, float radius);
    static Outline circleOutline(Point centre, float radius);
    // Steps for a quarter of a circle of that radius in pixels: enough that no facet shows, and
    // no more, as every step is more triangles for the rasteriser to set up.
    static int quarterSteps(float radius);

private:
    // A box of half size `half` and corner radius `radius`, centred on `centre` with its x axis
    // along `axis` (a unit vector), as the quad covering `part` (in the box's own frame, from
    // its centre) whose colour runs from `top` to `bottom` down the box.
    void boxQuad(Point centre, Point axis, Point half, float radius, float fade, const ScreenRect& part,
                 const Color& top, const Color& bottom, const DropShadow& shadow = {});
    // A vertex of a plain triangle, wholly covered by its box.
    void vertex(Point p, const Color& c);

    std::vector<ScreenVertex>& out_;
};

}  // namespace rr::render
