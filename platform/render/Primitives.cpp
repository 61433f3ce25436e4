#include "platform/render/Primitives.h"

#include <algorithm>
#include <cmath>
#include <tuple>

namespace rr::render {

namespace {

constexpr float kPi = 3.14159265358979f;

// Segments round the axis and rings from pole to pole: low-poly, as the style is, and a
// software renderer shades every vertex. The coarse sphere and capsule have about a third of
// the fine ones' vertices, the coarse cylinder about half; all keep a ring at the equator and
// segments on the axes, so each still reaches its full size.
struct Resolution {
    int segments, rings;
};
Resolution resolution(Detail detail) { return detail == Detail::Fine ? Resolution{16, 8} : Resolution{8, 4}; }

void addQuad(MeshData& m, Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 n) {
    const auto base = static_cast<uint32_t>(m.vertices.size());
    for (const Vec3& p : {a, b, c, d}) m.vertices.push_back({p, n});
    m.indices.insert(m.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

MeshData box() {
    MeshData m;
    const float h = 0.5f;
    for (int axis = 0; axis < 3; ++axis)
        for (float s : {-1.0f, 1.0f}) {
            Vec3 n(0), u(0), v(0);
            n[axis] = s;
            u[(axis + 1) % 3] = h;
            v[(axis + 2) % 3] = h;
            const Vec3 c = n * h;
            addQuad(m, c - u - v, c + u - v, c + u + v, c - u + v, n);
        }
    return m;
}

MeshData plane() {
    MeshData m;
    addQuad(m, {-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5}, {0, 1, 0});
    return m;
}

// A surface of revolution about Y: `profile(t)` gives radius and height for t from 0 (bottom) to
// 1 (top), `slope(t)` the normal's upward part.
template <class Profile>
MeshData lathe(int rings, int segments, Profile profile) {
    MeshData m;
    for (int r = 0; r <= rings; ++r) {
        const float t = static_cast<float>(r) / rings;
        const auto [radius, y, ny] = profile(t);
        for (int s = 0; s <= segments; ++s) {
            const float a = 2 * kPi * s / segments;
            const Vec3 dir(std::cos(a), 0, std::sin(a));
            const float nr = std::sqrt(std::max(0.0f, 1 - ny * ny));
            m.vertices.push_back({dir * radius + Vec3(0, y, 0), dir * nr + Vec3(0, ny, 0)});
        }
    }
    const auto row = static_cast<uint32_t>(segments + 1);
    for (uint32_t r = 0; r < static_cast<uint32_t>(rings); ++r)
        for (uint32_t s = 0; s < static_cast<uint32_t>(segments); ++s) {
            const uint32_t a = r * row + s, b = a + row;
            m.indices.insert(m.indices.end(), {a, b, a + 1, a + 1, b, b + 1});
        }
    return m;
}

struct RingPoint {
    float radius, y, normalY;
};

MeshData sphere(Resolution res) {
    return lathe(res.rings, res.segments, [](float t) {
        const float phi = kPi * (t - 0.5f);
        return RingPoint{0.5f * std::cos(phi), 0.5f * std::sin(phi), std::sin(phi)};
    });
}

MeshData capsule(Resolution res) {
    // Half a sphere at each end of a straight middle: rings 0..rings/2 the bottom cap, the rest
    // the top cap, the cylinder between the two middle rings.
    const int rings = res.rings;
    return lathe(rings + 1, res.segments, [rings](float t) {
        const int ring = static_cast<int>(std::lround(t * static_cast<float>(rings + 1)));
        const bool top = ring > rings / 2;
        const float phi = kPi * (static_cast<float>(top ? ring - 1 : ring) / static_cast<float>(rings) - 0.5f);
        const float centre = top ? 0.5f : -0.5f;
        return RingPoint{0.5f * std::cos(phi), centre + 0.5f * std::sin(phi), std::sin(phi)};
    });
}

MeshData cylinder(Resolution res) {
    const int segments = res.segments;
    MeshData m = lathe(1, segments, [](float t) { return RingPoint{0.5f, 2 * t - 1, 0}; });
    for (float y : {-1.0f, 1.0f}) {
        const auto centre = static_cast<uint32_t>(m.vertices.size());
        const Vec3 n(0, y, 0);
        m.vertices.push_back({Vec3(0, y, 0), n});
        for (int s = 0; s <= segments; ++s) {
            const float a = 2 * kPi * s / segments;
            m.vertices.push_back({Vec3(0.5f * std::cos(a), y, 0.5f * std::sin(a)), n});
        }
        for (uint32_t s = 0; s < static_cast<uint32_t>(segments); ++s) m.indices.insert(m.indices.end(), {centre, centre + 1 + s, centre + 2 + s});
    }
    return m;
}

// A cone of diameter 1 from its base at y = -1 to its tip at y = 1, in flat facets (a pine's
// crown, a traffic cone reads better faceted than smooth).
MeshData cone(Resolution res) {
    MeshData m;
    // Multiples of four, so it reaches its full width on both axes.
    const int segments = res.segments > 8 ? 16 : 8;
    const Vec3 tip(0, 1, 0);
    for (int s = 0; s < segments; ++s) {
        const float a0 = 2 * kPi * s / segments, a1 = 2 * kPi * (s + 1) / segments;
        const Vec3 p0(0.5f * std::cos(a0), -1, 0.5f * std::sin(a0)), p1(0.5f * std::cos(a1), -1, 0.5f * std::sin(a1));
        const Vec3 n = glm::normalize(glm::cross(tip - p0, p1 - p0));
        const auto base = static_cast<uint32_t>(m.vertices.size());
        for (const Vec3& p : {p0, tip, p1}) m.vertices.push_back({p, n.y < 0 ? -n : n});
        m.indices.insert(m.indices.end(), {base, base + 1, base + 2});
    }
    const auto centre = static_cast<uint32_t>(m.vertices.size());
    m.vertices.push_back({Vec3(0, -1, 0), Vec3(0, -1, 0)});
    for (int s = 0; s <= segments; ++s) {
        const float a = 2 * kPi * s / segments;
        m.vertices.push_back({Vec3(0.5f * std::cos(a), -1, 0.5f * std::sin(a)), Vec3(0, -1, 0)});
    }
    for (uint32_t s = 0; s < static_cast<uint32_t>(segments); ++s) m.indices.insert(m.indices.end(), {centre, centre + 1 + s, centre + 2 + s});
    return m;
}

// A box of side 1 cut along its diagonal from the top's back edge to the bottom's front edge:
// its back (-z) and bottom stand full, its slope faces forward and up (a windscreen, a ramp,
// half a gable roof).
MeshData wedge() {
    MeshData m;
    const float h = 0.5f;
    const Vec3 bl(-h, -h, -h), br(h, -h, -h), tl(-h, h, -h), tr(h, h, -h), fl(-h, -h, h), fr(h, -h, h);
    addQuad(m, bl, br, tr, tl, {0, 0, -1});                                      // back
    addQuad(m, bl, fl, fr, br, {0, -1, 0});                                      // bottom
    addQuad(m, tl, tr, fr, fl, glm::normalize(Vec3(0, 1, 1)));                   // slope
    for (const auto& [a, b, c, x] : {std::tuple{bl, tl, fl, -h}, std::tuple{br, fr, tr, h}}) {
        const auto base = static_cast<uint32_t>(m.vertices.size());
        for (const Vec3& p : {a, b, c}) m.vertices.push_back({p, Vec3(x > 0 ? 1.0f : -1.0f, 0, 0)});
        m.indices.insert(m.indices.end(), {base, base + 1, base + 2});
    }
    return m;
}

// Turns every triangle to wind counter-clockwise seen from where its vertices' normals point,
// the outside of a solid, whichever order its maker put its corners in.
MeshData woundOutward(MeshData m) {
    for (size_t t = 0; t + 2 < m.indices.size(); t += 3) {
        const MeshVertex &a = m.vertices[m.indices[t]], &b = m.vertices[m.indices[t + 1]], &c = m.vertices[m.indices[t + 2]];
        const Vec3 facing = glm::cross(b.position - a.position, c.position - a.position);
        if (glm::dot(facing, a.normal + b.normal + c.normal) < 0) std::swap(m.indices[t + 1], m.indices[t + 2]);
    }
    return m;
}

MeshData build(const std::string& name, Detail detail) {
    if (name == "box") return box();
    if (name == "plane") return plane();
    if (name == "sphere") return sphere(resolution(detail));
    if (name == "capsule") return capsule(resolution(detail));
    if (name == "cylinder") return cylinder(resolution(detail));
    if (name == "cone") return cone(resolution(detail));
    if (name == "wedge") return wedge();
    return {};
}

}  // namespace

bool isOpenSurface(const std::string& primitive) { return primitive == "plane"; }

bool hasCoarseMesh(const std::string& primitive) {
    return primitive == "sphere" || primitive == "capsule" || primitive == "cylinder" || primitive == "cone";
}

MeshData makePrimitive(const std::string& name, Detail detail) { return woundOutward(build(name, detail)); }

}  // namespace rr::render
