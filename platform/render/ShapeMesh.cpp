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
        if (len < 1e-4f) {
            out[i] = b;
            continue;
        }
        m /= len;
        const float cosine = std::max(0.5f, glm::dot(m, b));
        out[i] = m / cosine;
    }
    return out;
}

}  // namespace

int ShapeMesh::quarterSteps(float radius) {
    // Each step's chord strays at most this far inside the arc: less than the edge's fade shows.
    constexpr float kStray = 0.2f;
    if (radius <= kStray) return 2;
    const float step = 2 * std::acos(1 - kStray / radius);
    return std::clamp(static_cast<int>(std::ceil(kPi / 2 / step)), 2, 16);
}

void ShapeMesh::vertex(Point p, const Color& c) { out_.push_back({p.x, p.y, u_, v_, c.r, c.g, c.b, c.a}); }

void ShapeMesh::rect(const ScreenRect& r, const Color& c) {
    if (c.a <= 0 || r.w <= 0 || r.h <= 0) return;
    const Point a{r.x, r.y}, b{r.x + r.w, r.y}, cc{r.x + r.w, r.y + r.h}, d{r.x, r.y + r.h};
    for (const Point& p : {a, b, cc, a, cc, d}) vertex(p, c);
}

void ShapeMesh::fill(const Outline& outline, const Color& c, float feather) { fill(outline, c, c, feather); }

void ShapeMesh::fill(const Outline& outline, const Color& top, const Color& bottom, float feather) {
    fillOrRim(outline, top, bottom, feather, true);
}

void ShapeMesh::rim(const Outline& outline, const Color& c, float feather) { fillOrRim(outline, c, c, feather, false); }

void ShapeMesh::fillOrRim(const Outline& outline, const Color& top, const Color& bottom, float feather, bool middle) {
    const Outline o = distinct(outline);
    if (o.size() < 3 || (top.a <= 0 && bottom.a <= 0)) return;
    float minY = o[0].y, maxY = o[0].y;
    Point centre(0);
    for (const Point& p : o) {
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
        centre += p;
    }
    centre /= static_cast<float>(o.size());
    const float span = std::max(maxY - minY, 1e-3f);
    const auto colourAt = [&](Point p) { return mix(top, bottom, std::clamp((p.y - minY) / span, 0.0f, 1.0f)); };
    const std::vector<Point> m = mitres(o);
    const float half = feather / 2;
    const size_t n = o.size();
    for (size_t i = 0; i < n; ++i) {
        const size_t j = (i + 1) % n;
        const Point ai = o[i] - m[i] * half, aj = o[j] - m[j] * half;
        const Point bi = o[i] + m[i] * half, bj = o[j] + m[j] * half;
        const Color ci = colourAt(o[i]), cj = colourAt(o[j]);
        if (middle) {
            vertex(centre, colourAt(centre));
            vertex(ai, ci);
            vertex(aj, cj);
        }
        vertex(ai, ci);
        vertex(bi, transparent(ci));
        vertex(bj, transparent(cj));
        vertex(ai, ci);
        vertex(bj, transparent(cj));
        vertex(aj, cj);
    }
}

void ShapeMesh::band(const Outline& outline, float thickness, const Color& c) {
    const Outline o = distinct(outline);
    if (o.size() < 3 || c.a <= 0 || thickness <= 0) return;
    const std::vector<Point> m = mitres(o);
    // Four rings from the outside in: faded, full, full, faded.
    const float t = std::max(thickness, 1.0f);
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
    if (c.a <= 0 || thickness <= 0) return;
    const int steps = std::max(2, static_cast<int>(quarterSteps(radius) * std::abs(a1 - a0) / (kPi / 2)));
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
    for (int s = 0; s < steps; ++s) {
        const float a = 2 * kPi * s / steps;
        o.push_back(centre + Point(std::cos(a), std::sin(a)) * radius);
    }
    return o;
}

Outline ShapeMesh::capsuleOutline(Point a, Point b, float radius) {
    const Point d = b - a;
    const float len = glm::length(d);
    if (len < 1e-4f) return circleOutline(a, radius);
    const float heading = std::atan2(d.y, d.x);
    const int steps = 2 * quarterSteps(radius);
    Outline o;
    o.reserve(2 * (steps + 1));
    for (int end = 0; end < 2; ++end) {
        const Point c = end == 0 ? b : a;
        const float start = heading - kPi / 2 + end * kPi;
        for (int s = 0; s <= steps; ++s) {
            const float t = start + kPi * s / steps;
            o.push_back(c + Point(std::cos(t), std::sin(t)) * radius);
        }
    }
    return o;
}

}  // namespace rr::render
