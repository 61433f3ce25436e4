/*
 * Turns shapes into triangles appended to the caller's vertex list, along two paths. Rounded
 * rectangles and capsules go through boxQuad, whose vertices carry the box's measures for the
 * pixels to work the edge out from. Fans, bands and arcs go through vertex, which marks them as
 * plain, and fade by running their outer vertices to alpha 0. Outlines pass through distinct and
 * then mitres before they are offset, as both the fades and a band's thickness are measured along
 * the mitres. The list is held by reference, so it must outlive the ShapeMesh.
 */
#include "platform/render/ShapeMesh.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <glm/geometric.hpp>

namespace rr::render {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

Color transparent(Color c) {
    c.a = 0;
    return c;
}

Color mix(const Color& a, const Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// The outline without points that repeat the one before (where two rounded corners meet), which
// would have no edge to take a way out from.
Outline distinct(const Outline& o) {
    // The outline is closed, so points at the end that repeat the first one go too. The result may
    // hold fewer than three points, which callers check for afterwards.
    Outline out;
    out.reserve(o.size());
    for (const Point& p : o)
        if (out.empty() || glm::distance(out.back(), p) > 1e-3f) out.push_back(p);
    while (out.size() > 1 && glm::distance(out.back(), out.front()) <= 1e-3f) out.pop_back();
    return out;
}

// For each point, the way out of the outline and how far along it one pixel of offset from both
// edges lies: the mitre. Capped, so a sharp corner does not throw a spike.
std::vector<Point> mitres(const Outline& o) {
    const size_t n = o.size();
    // Twice the signed area, of which only the sign is used: it turns the normals outwards
    // whichever way round the outline runs. With y down, (0,0), (1,0), (1,1), (0,1) sums to 2, and
    // its first edge gets the normal (0,-1), out through the top.
    float area = 0;
    for (size_t i = 0; i < n; ++i) {
        const Point& a = o[i];
        const Point& b = o[(i + 1) % n];
        area += a.x * b.y - b.x * a.y;
    }
    const float side = area >= 0 ? 1.0f : -1.0f;
    std::vector<Point> normals(n);
    for (size_t i = 0; i < n; ++i) {
        const Point d = o[(i + 1) % n] - o[i];
        const float len = glm::length(d);
        normals[i] = len > 0 ? Point(d.y, -d.x) * (side / len) : Point(0);
    }
    std::vector<Point> out(n);
    for (size_t i = 0; i < n; ++i) {
        const Point a = normals[(i + n - 1) % n], b = normals[i];
        Point m = a + b;
        const float len = glm::length(m);
        // The two edges double back on each other, so their normals cancel and give no direction;
        // the next edge's normal stands in.
        if (len < 1e-4f) {
            out[i] = b;
            continue;
        }
        m /= len;
        // Dividing by the cosine keeps both edges one pixel away: a right angle has 0.707 and a
        // mitre 1.414 long. The floor of 0.5 limits the length to 2.
        const float cosine = std::max(0.5f, glm::dot(m, b));
        out[i] = m / cosine;
    }
    return out;
}

}  // namespace

int ShapeMesh::quarterSteps(float radius) {
    // Each step's chord strays at most this far inside the arc: less than the edge's fade shows.
    constexpr float kStray = 0.2f;
    // Keeps the division and acos below within their range, as a radius under 0.1 would pass acos
    // a value below -1.
    if (radius <= kStray) return 2;
    // A chord over the angle s strays radius * (1 - cos(s / 2)) from its arc, solved here for s.
    // Radius 10 gives a step of 0.40 radians, so 3.92 rounds up to 4 steps; radius 100 gives 13.
    const float step = 2 * std::acos(1 - kStray / radius);
    return std::clamp(static_cast<int>(std::ceil(kPi / 2 / step)), 2, 16);
}

void ShapeMesh::vertex(Point p, const Color& c) {
    // The huge half sizes make isPlain true, and the fade of 1 keeps isGlyph false, as a fade of 0
    // would have the triangle drawn with the atlas.
    out_.push_back({p.x, p.y, 0, 0, c.r, c.g, c.b, c.a, kEverywhere, kEverywhere, 0, 1, 0, 1, 0});
}

void ShapeMesh::rect(const ScreenRect& r, const Color& c) {
    if (c.a < kUnseenAlpha || r.w <= 0 || r.h <= 0) return;
    const Point a{r.x, r.y}, b{r.x + r.w, r.y}, cc{r.x + r.w, r.y + r.h}, d{r.x, r.y + r.h};
    for (const Point& p : {a, b, cc, a, cc, d}) vertex(p, c);
}

void ShapeMesh::boxQuad(Point centre, Point axis, Point half, float radius, float fade, const ScreenRect& part,
                        const Color& top, const Color& bottom, const DropShadow& shadow) {
    if (part.w <= 0 || part.h <= 0) return;
    // The axis turned a quarter, so an axis of (1, 0) makes y run down the screen.
    const Point across(-axis.y, axis.x);
    const auto corner = [&](float x, float y) {
        const Point p = centre + axis * x + across * y;
        // In the margin outside the box the share goes below 0 or above 1 and is not clamped, so
        // that the colours are exactly `top` and `bottom` at the box's own edges. It divides by
        // half.y, so callers must pass a box with some height.
        const Color c = mix(top, bottom, (y + half.y) / (2 * half.y));
        return ScreenVertex{p.x,    p.y,     x,        y,           c.r,         c.g,          c.b,
                            c.a,    half.x,  half.y,   radius,      fade,        shadow.drop, shadow.fade,
                            shadow.alpha};
    };
    const ScreenVertex a = corner(part.x, part.y), b = corner(part.x + part.w, part.y),
                       c = corner(part.x + part.w, part.y + part.h), d = corner(part.x, part.y + part.h);
    out_.insert(out_.end(), {a, b, c, a, c, d});
}

void ShapeMesh::roundedRect(const ScreenRect& r, float radius, const Color& top, const Color& bottom,
                            const DropShadow& shadow, float fade) {
    // A visible shadow is drawn even where the shape's own colours are too faint to see.
    const bool shaded = shadow.alpha >= kUnseenAlpha;
    if ((top.a < kUnseenAlpha && bottom.a < kUnseenAlpha && !shaded) || r.w <= 0 || r.h <= 0) return;
    // A fade of 0 would mark the vertices as a glyph's.
    fade = std::max(fade, 1e-3f);
    const Point half(r.w / 2, r.h / 2), centre(r.x + half.x, r.y + half.y);
    radius = std::clamp(radius, 0.0f, std::min(half.x, half.y));
    // Out to where the fades end, the shape's and its shadow's, in the box's own frame.
    ScreenRect part{-half.x - fade / 2, -half.y - fade / 2, r.w + fade, r.h + fade};
    // Grows the quad to hold both boxes, or the shadow would be cut off. A 100 x 40 shape with
    // fade 1 and a shadow of drop 4 and fade 12 covers y from min(-20.5, -22) = -22 to max(20.5,
    // 30) = 30, and x from -56 to 56.
    if (shaded) {
        const float reach = shadow.fade / 2;
        const float x0 = std::min(part.x, -half.x - reach), y0 = std::min(part.y, shadow.drop - half.y - reach);
        const float x1 = std::max(part.x + part.w, half.x + reach);
        const float y1 = std::max(part.y + part.h, shadow.drop + half.y + reach);
        part = {x0, y0, x1 - x0, y1 - y0};
    }
    boxQuad(centre, {1, 0}, half, radius, fade, part, top, bottom, shadow);
}

void ShapeMesh::capsule(Point a, Point b, float thickness, const Color& c) {
    if (c.a < kUnseenAlpha || thickness <= 0) return;
    const Point d = b - a;
    const float length = glm::length(d), radius = thickness / 2;
    // Where both ends meet there is no direction to take; any axis will do, as the box is then a
    // circle.
    const Point axis = length > 1e-4f ? d / length : Point(1, 0);
    // The round ends reach a radius beyond a and b: length 10 and thickness 4 give a half size of
    // 7 by 2.
    const Point half(length / 2 + radius, radius);
    const float f = 0.5f;
    boxQuad((a + b) / 2.0f, axis, half, radius, 1, {-half.x - f, -half.y - f, 2 * (half.x + f), 2 * (half.y + f)}, c,
            c);
}

void ShapeMesh::fill(const Outline& outline, const Color& c) {
    const Outline o = distinct(outline);
    if (o.size() < 3 || c.a < kUnseenAlpha) return;
    // The mean of the points lies inside a convex outline, so a fan from it covers the inside
    // without overlapping itself.
    Point centre(0);
    for (const Point& p : o) centre += p;
    centre /= static_cast<float>(o.size());
    const std::vector<Point> m = mitres(o);
    const size_t n = o.size();
    for (size_t i = 0; i < n; ++i) {
        const size_t j = (i + 1) % n;
        // Full half a pixel inside the outline, clear half a pixel outside it.
        const Point ai = o[i] - m[i] * 0.5f, aj = o[j] - m[j] * 0.5f;
        const Point bi = o[i] + m[i] * 0.5f, bj = o[j] + m[j] * 0.5f;
        // Nine vertices for each edge: one triangle of the full-coloured core, then two for the
        // strip that fades out.
        vertex(centre, c);
        vertex(ai, c);
        vertex(aj, c);
        vertex(ai, c);
        vertex(bi, transparent(c));
        vertex(bj, transparent(c));
        vertex(ai, c);
        vertex(bj, transparent(c));
        vertex(aj, c);
    }
}

void ShapeMesh::band(const Outline& outline, float thickness, const Color& c) {
    const Outline o = distinct(outline);
    if (o.size() < 3 || c.a < kUnseenAlpha || thickness <= 0) return;
    const std::vector<Point> m = mitres(o);
    // Four rings from the outside in: faded, full, full, faded.
    const float t = std::max(thickness, 1.0f);
    // Thickness 3 gives 0.5, -0.5, -2.5 and -3.5, so coverage is half at the outline and again 3
    // pixels inside it. Below a thickness of 1 the two middle rings would swap places, hence the
    // minimum; at exactly 1 they coincide.
    const float offsets[4] = {0.5f, -0.5f, -(t - 0.5f), -(t + 0.5f)};
    const Color colours[4] = {transparent(c), c, c, transparent(c)};
    const size_t n = o.size();
    for (size_t i = 0; i < n; ++i) {
        const size_t j = (i + 1) % n;
        for (int k = 0; k < 3; ++k) {
            const Point p0 = o[i] + m[i] * offsets[k], p1 = o[j] + m[j] * offsets[k];
            const Point q0 = o[i] + m[i] * offsets[k + 1], q1 = o[j] + m[j] * offsets[k + 1];
            vertex(p0, colours[k]);
            vertex(p1, colours[k]);
            vertex(q1, colours[k + 1]);
            vertex(p0, colours[k]);
            vertex(q1, colours[k + 1]);
            vertex(q0, colours[k + 1]);
        }
    }
}

void ShapeMesh::arc(Point centre, float radius, float thickness, float a0, float a1, const Color& c) {
    if (c.a < kUnseenAlpha || thickness <= 0) return;
    // The steps of a quarter scaled by the sweep: radius 20 takes 6 a quarter, so 12 for a half
    // turn. The absolute value lets a1 lie before a0.
    const int steps = std::max(2, static_cast<int>(quarterSteps(radius) * std::abs(a1 - a0) / (kPi / 2)));
    // Half the thickness here, unlike in band, as the arc is centred on its radius: radius 20 and
    // thickness 4 give 22.5, 21.5, 18.5 and 17.5. Only these long sides fade; the two ends are cut
    // straight.
    const float t = std::max(thickness, 1.0f) / 2;
    const float radii[4] = {radius + t + 0.5f, radius + t - 0.5f, radius - t + 0.5f, radius - t - 0.5f};
    const Color colours[4] = {transparent(c), c, c, transparent(c)};
    for (int s = 0; s < steps; ++s) {
        const float b0 = a0 + (a1 - a0) * s / steps, b1 = a0 + (a1 - a0) * (s + 1) / steps;
        const Point d0(std::cos(b0), std::sin(b0)), d1(std::cos(b1), std::sin(b1));
        for (int k = 0; k < 3; ++k) {
            vertex(centre + d0 * radii[k], colours[k]);
            vertex(centre + d1 * radii[k], colours[k]);
            vertex(centre + d1 * radii[k + 1], colours[k + 1]);
            vertex(centre + d0 * radii[k], colours[k]);
            vertex(centre + d1 * radii[k + 1], colours[k + 1]);
            vertex(centre + d0 * radii[k + 1], colours[k + 1]);
        }
    }
}

Outline ShapeMesh::roundedRectOutline(const ScreenRect& r, float radius) {
    radius = std::clamp(radius, 0.0f, std::min(r.w, r.h) / 2);
    // So small a rounding would not show, so four sharp corners do.
    if (radius < 0.5f) return {{r.x, r.y}, {r.x + r.w, r.y}, {r.x + r.w, r.y + r.h}, {r.x, r.y + r.h}};
    const int steps = quarterSteps(radius);
    // Corner centres clockwise from the top right, each swept through its quarter.
    const Point centres[4] = {{r.x + r.w - radius, r.y + radius},
                              {r.x + r.w - radius, r.y + r.h - radius},
                              {r.x + radius, r.y + r.h - radius},
                              {r.x + radius, r.y + radius}};
    Outline o;
    o.reserve(4 * (steps + 1));
    for (int corner = 0; corner < 4; ++corner) {
        const float start = -kPi / 2 + corner * kPi / 2;
        // Both ends of each quarter are included, as the straight sides are the edges from one
        // quarter's last point to the next one's first. Where the radius is half a side, two such
        // points coincide, and distinct drops one.
        for (int s = 0; s <= steps; ++s) {
            const float a = start + (kPi / 2) * s / steps;
            o.push_back(centres[corner] + Point(std::cos(a), std::sin(a)) * radius);
        }
    }
    return o;
}

Outline ShapeMesh::circleOutline(Point centre, float radius) {
    const int steps = 4 * quarterSteps(radius);
    Outline o;
    o.reserve(steps);
    // Stops before the full turn, as the users of an outline join its last point to the first
    // themselves. Radius 10 gives 16 points.
    for (int s = 0; s < steps; ++s) {
        const float a = 2 * kPi * s / steps;
        o.push_back(centre + Point(std::cos(a), std::sin(a)) * radius);
    }
    return o;
}

}  // namespace rr::render
